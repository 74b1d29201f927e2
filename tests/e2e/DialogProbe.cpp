// What the settings dialog's end-to-end tests ask of the X server besides xdotool:
//   dialog_probe close WINDOW          asks a window to close as a window manager's close box
//                                      does (WM_DELETE_WINDOW)
//   dialog_probe transient-for WINDOW  prints the window WINDOW is transient for (0 for none)
//   dialog_probe owner X Y W H         maps a plain window of another program, gives it the
//                                      keyboard focus, prints its id and stays until killed
//   dialog_probe screenshot FILE       writes the screen as a binary PPM
//   dialog_probe wait-painted NAME MS  waits at most MS milliseconds for a top-level window
//                                      named NAME to show the dialog grey on the screen
//   dialog_probe map-keys KEYSYM...    puts each keysym (by name: eacute) on a spare key of the
//                                      keyboard, as a keyboard with those letters has them; typed
//                                      with a mapping made on the fly, they race it
//   dialog_probe colour X Y W H RRGGBB prints how many pixels of the screen's rectangle have the
//                                      colour, and the box around them ("N LEFT TOP RIGHT
//                                      BOTTOM", right and bottom exclusive; "0" for none)
//   dialog_probe key-to-frame X Y W H RUNS GAP
//                                      types into the focused window (XTest: "1", then
//                                      BackSpace, by turns, GAP milliseconds apart) and times each
//                                      key from its press to the change of the screen's
//                                      rectangle; prints each time and the median, in ms
//   dialog_probe colormap-installed WINDOW
//                                      exits 0 when the window's colour map is installed
// WINDOW is a decimal or hexadecimal window id, as xdotool prints them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Window ParseWindow(const char* text) {
    return std::strtoul(text, nullptr, 0);
}

int Close(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

int TransientFor(Display* display, Window window) {
    Window owner = 0;
    if (!XGetTransientForHint(display, window, &owner)) owner = 0;
    std::printf("%lu\n", owner);
    return 0;
}

int Owner(Display* display, int x, int y, int width, int height) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0,
                                        0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "Owner");
    XSizeHints hints = {};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, window, &hints);
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) break;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::printf("%lu\n", window);
    std::fflush(stdout);
    for (;;) pause();
}

int Screenshot(Display* display, const char* path) {
    Window root = DefaultRootWindow(display);
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return 2;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return 2;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                    static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, 3, file);
        }
    }
    XDestroyImage(image);
    return std::fclose(file) == 0 ? 0 : 2;
}

// The viewable top-level window named `name`, or None.
Window Named(Display* display, const char* name) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        char* title = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &title) && title) {
            if (std::strcmp(title, name) == 0 &&
                XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(title);
        }
    }
    if (children) XFree(children);
    return found;
}

// Polls every millisecond: a window is painted once the dialog face (classic grey) shows near
// its lower left corner, below every control; an unpainted window shows black there.
int WaitPainted(Display* display, const char* name, long timeoutMs) {
    for (long waited = 0; waited <= timeoutMs; ++waited) {
        if (Window window = Named(display, name)) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, window, &attributes);
            if (XImage* image = XGetImage(display, window, 2, attributes.height - 3, 1, 1,
                                          AllPlanes, ZPixmap)) {
                const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
                XDestroyImage(image);
                if (pixel == 0xC0C0C0) return 0;
            }
        }
        usleep(1000);
    }
    std::fprintf(stderr, "dialog_probe: no painted window named %s\n", name);
    return 1;
}

int MapKeys(Display* display, int count, char** names) {
    int first = 0, last = 0;
    XDisplayKeycodes(display, &first, &last);
    int code = last;
    for (int i = 0; i < count; ++i) {
        const KeySym keysym = XStringToKeysym(names[i]);
        if (keysym == NoSymbol) return 2;
        for (;; --code) {
            if (code < first) return 2;
            int perCode = 0;
            KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(code), 1, &perCode);
            bool spare = true;
            for (int k = 0; k < perCode; ++k) spare = spare && syms[k] == NoSymbol;
            XFree(syms);
            if (spare) break;
        }
        KeySym both[2] = {keysym, keysym};
        XChangeKeyboardMapping(display, code--, 2, both, 1);
    }
    XSync(display, False);
    return 0;
}

int Colour(Display* display, int x, int y, int width, int height, const char* hex) {
    const unsigned long wanted = std::strtoul(hex, nullptr, 16);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return 2;
    long count = 0;
    int left = width, top = height, right = -1, bottom = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if ((XGetPixel(image, column, row) & 0xFFFFFF) != wanted) continue;
            ++count;
            if (column < left) left = column;
            if (column > right) right = column;
            if (row < top) top = row;
            if (row > bottom) bottom = row;
        }
    }
    XDestroyImage(image);
    if (count == 0) {
        std::printf("0\n");
    } else {
        std::printf("%ld %d %d %d %d\n", count, x + left, y + top, x + right + 1, y + bottom + 1);
    }
    return 0;
}

// A hash of the pixels of the screen's rectangle.
unsigned long long AreaHash(Display* display, int x, int y, int width, int height) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    unsigned long long hash = 1469598103934665603ull;
    if (!image) return hash;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            hash = (hash ^ XGetPixel(image, column, row)) * 1099511628211ull;
    XDestroyImage(image);
    return hash;
}

int KeyToFrame(Display* display, int x, int y, int width, int height, int runs, int gapMs) {
    using Clock = std::chrono::steady_clock;
    const KeyCode keys[] = {XKeysymToKeycode(display, XK_1),
                            XKeysymToKeycode(display, XK_BackSpace)};
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const KeyCode key = keys[run % 2];
        const unsigned long long before = AreaHash(display, x, y, width, height);
        const auto start = Clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XFlush(display);
        bool changed = false;
        while (!changed && Clock::now() - start < std::chrono::seconds(2))
            changed = AreaHash(display, x, y, width, height) != before;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XSync(display, False);
        if (!changed) {
            std::fprintf(stderr, "dialog_probe: key %d changed nothing on the screen\n", run + 1);
            return 1;
        }
        times.push_back(ms);
        std::printf("key %d: %.2f ms\n", run + 1, ms);
        usleep(static_cast<useconds_t>(gapMs) * 1000);
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("median over %zu keys: %.2f ms\n", n, median);
    return 0;
}

}  // namespace

int ColourMapInstalled(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 2;
    int count = 0;
    Colormap* installed = XListInstalledColormaps(display, window, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || installed[i] == attributes.colormap;
    if (installed) XFree(installed);
    return found ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: dialog_probe close|transient-for|owner|screenshot|wait-painted|"
                     "map-keys|colour|key-to-frame|colormap-installed ...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "dialog_probe: cannot open the display\n");
        return 2;
    }
    int status = 2;
    if (std::strcmp(argv[1], "close") == 0 && argc == 3) {
        status = Close(display, ParseWindow(argv[2]));
    } else if (std::strcmp(argv[1], "transient-for") == 0 && argc == 3) {
        status = TransientFor(display, ParseWindow(argv[2]));
    } else if (std::strcmp(argv[1], "owner") == 0 && argc == 6) {
        status = Owner(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5]));
    } else if (std::strcmp(argv[1], "wait-painted") == 0 && argc == 4) {
        status = WaitPainted(display, argv[2], std::atol(argv[3]));
    } else if (std::strcmp(argv[1], "key-to-frame") == 0 && argc == 8) {
        status = KeyToFrame(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    } else if (std::strcmp(argv[1], "map-keys") == 0) {
        status = MapKeys(display, argc - 2, argv + 2);
    } else if (std::strcmp(argv[1], "colour") == 0 && argc == 7) {
        status = Colour(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                        std::atoi(argv[5]), argv[6]);
    } else if (std::strcmp(argv[1], "colormap-installed") == 0 && argc == 3) {
        status = ColourMapInstalled(display, ParseWindow(argv[2]));
    } else if (std::strcmp(argv[1], "screenshot") == 0 && argc == 3) {
        status = Screenshot(display, argv[2]);
    }
    XCloseDisplay(display);
    return status;
}
