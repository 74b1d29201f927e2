// Stands in for the X screen-saver daemon in the end-to-end tests of hack mode: a window of
// another client for the saver to draw in, and the other client's view of it.
//   hack_host create WxH            makes and shows a window, prints its id (hexadecimal) and
//                                   keeps it until SIGTERM or SIGINT
//   hack_host resize ID WxH         changes the window's size
//   hack_host lit ID [X Y]          prints the lit pixels of the window, ID 0 the root (those
//                                   right of X or below Y, when given)
//   hack_host child ID              prints the first mapped child window of ID (exit 1: none)
//   hack_host digest ID             prints a checksum of the window's pixels (ID 0: the root)
//   hack_host map ID | unmap ID     shows or hides the window
//   hack_host cover ID [managed]    makes a window over all of ID's place on the screen (ID 0:
//                                   the screen), override-redirect unless `managed`, prints its
//                                   id and keeps it until SIGTERM or SIGINT
//   hack_host grab-keyboard         exit 0 when this client can grab the keyboard
//   hack_host hold-keyboard MS      grabs the keyboard, prints "held", keeps it MS milliseconds
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

volatile std::sig_atomic_t ending = 0;

void End(int) {
    ending = 1;
}

bool ParseSize(const char* text, unsigned& width, unsigned& height) {
    return std::sscanf(text, "%ux%u", &width, &height) == 2 && width > 0 && height > 0;
}

void SleepMs(long ms) {
    timespec pause{ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&pause, nullptr);
}

int Create(Display* display, const char* size) {
    unsigned width = 0, height = 0;
    if (!ParseSize(size, width, height)) return 2;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0,
                                        0, BlackPixel(display, DefaultScreen(display)));
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    std::signal(SIGTERM, End);
    std::signal(SIGINT, End);
    while (!ending) SleepMs(20);
    XDestroyWindow(display, window);
    XSync(display, False);
    return 0;
}

int Resize(Display* display, const char* id, const char* size) {
    unsigned width = 0, height = 0;
    if (!ParseSize(size, width, height)) return 2;
    XResizeWindow(display, std::strtoul(id, nullptr, 0), width, height);
    XSync(display, False);
    return 0;
}

int Lit(Display* display, const char* id, int fromX, int fromY) {
    Window window = std::strtoul(id, nullptr, 0);
    if (window == None) window = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 2;
    // The window's image includes what its subwindows show.
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return 2;
    long lit = 0;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if (x < fromX && y < fromY) continue;
            lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        }
    }
    XDestroyImage(image);
    std::printf("%ld\n", lit);
    return 0;
}

Window WindowOrRoot(Display* display, const char* id) {
    Window window = std::strtoul(id, nullptr, 0);
    return window == None ? DefaultRootWindow(display) : window;
}

int Digest(Display* display, const char* id) {
    const Window window = WindowOrRoot(display, id);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 2;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return 2;
    // FNV-1a over the pixels.
    unsigned long long hash = 1469598103934665603ull;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            hash ^= XGetPixel(image, x, y) & 0xFFFFFF;
            hash *= 1099511628211ull;
        }
    }
    XDestroyImage(image);
    std::printf("%016llx\n", hash);
    return 0;
}

int Map(Display* display, const char* id, bool shown) {
    const Window window = std::strtoul(id, nullptr, 0);
    if (shown) {
        XMapWindow(display, window);
    } else {
        XUnmapWindow(display, window);
    }
    XSync(display, False);
    return 0;
}

int Cover(Display* display, const char* id, bool managed) {
    const Window target = WindowOrRoot(display, id);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, target, &attributes)) return 2;
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, target, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSetWindowAttributes settings{};
    settings.override_redirect = managed ? False : True;
    settings.background_pixel = WhitePixel(display, DefaultScreen(display));
    // A frame's border around a managed window lies outside it: make it larger by a margin.
    const int margin = managed ? 40 : 0;
    Window cover =
        XCreateWindow(display, DefaultRootWindow(display), x - margin, y - margin,
                      static_cast<unsigned>(attributes.width + 2 * margin),
                      static_cast<unsigned>(attributes.height + 2 * margin), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &settings);
    if (managed) {
        // Placed where asked, not where the window manager would choose.
        XSizeHints hints{};
        hints.flags = USPosition | USSize | PPosition | PSize;
        hints.x = x - margin;
        hints.y = y - margin;
        hints.width = attributes.width + 2 * margin;
        hints.height = attributes.height + 2 * margin;
        XSetWMNormalHints(display, cover, &hints);
    }
    XMapRaised(display, cover);
    XSync(display, False);
    std::printf("0x%lx\n", cover);
    std::fflush(stdout);
    std::signal(SIGTERM, End);
    std::signal(SIGINT, End);
    while (!ending) SleepMs(20);
    XDestroyWindow(display, cover);
    XSync(display, False);
    return 0;
}

int Child(Display* display, const char* id) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, std::strtoul(id, nullptr, 0), &root, &parent, &children, &count)) {
        return 2;
    }
    int status = 1;
    for (unsigned i = 0; i < count && status != 0; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            std::printf("0x%lx\n", children[i]);
            status = 0;
        }
    }
    if (children != nullptr) XFree(children);
    return status;
}

bool GrabKeyboard(Display* display) {
    return XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync,
                         CurrentTime) == GrabSuccess;
}

int HoldKeyboard(Display* display, long ms) {
    if (!GrabKeyboard(display)) return 1;
    XSync(display, False);
    std::printf("held\n");
    std::fflush(stdout);
    SleepMs(ms);
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: hack_host create|resize|lit|digest|map|unmap|cover|child|grab-keyboard|"
            "hold-keyboard\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "hack_host: cannot open the display\n");
        return 2;
    }
    const char* command = argv[1];
    int status = 2;
    if (std::strcmp(command, "create") == 0 && argc == 3) {
        status = Create(display, argv[2]);
    } else if (std::strcmp(command, "resize") == 0 && argc == 4) {
        status = Resize(display, argv[2], argv[3]);
    } else if (std::strcmp(command, "lit") == 0 && (argc == 3 || argc == 5)) {
        status = Lit(display, argv[2], argc == 5 ? std::atoi(argv[3]) : 0,
                     argc == 5 ? std::atoi(argv[4]) : 0);
    } else if (std::strcmp(command, "digest") == 0 && argc == 3) {
        status = Digest(display, argv[2]);
    } else if ((std::strcmp(command, "map") == 0 || std::strcmp(command, "unmap") == 0) &&
               argc == 3) {
        status = Map(display, argv[2], std::strcmp(command, "map") == 0);
    } else if (std::strcmp(command, "cover") == 0 &&
               (argc == 3 || (argc == 4 && std::strcmp(argv[3], "managed") == 0))) {
        status = Cover(display, argv[2], argc == 4);
    } else if (std::strcmp(command, "child") == 0 && argc == 3) {
        status = Child(display, argv[2]);
    } else if (std::strcmp(command, "grab-keyboard") == 0 && argc == 2) {
        status = GrabKeyboard(display) ? 0 : 1;
        XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
    } else if (std::strcmp(command, "hold-keyboard") == 0 && argc == 3) {
        status = HoldKeyboard(display, std::atol(argv[2]));
    }
    XCloseDisplay(display);
    return status;
}
