// What the end-to-end tests ask of the X server besides xdotool: whether the saver's window is
// up, how many pixels of the screen are lit, and whether the cursor can be seen.
//   x11_probe saver-window    exit 0 when a mapped override-redirect window covers the screen
//   x11_probe lit-pixels      prints the number of non-black pixels of the screen
//   x11_probe cursor-visible  exit 0 when the current cursor has any opaque pixel
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>

namespace {

bool SaverWindowShown(Display* display) {
    Window root = DefaultRootWindow(display);
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int screenHeight = DisplayHeight(display, DefaultScreen(display));
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        shown = attributes.map_state == IsViewable && attributes.override_redirect &&
                attributes.width >= screenWidth && attributes.height >= screenHeight;
    }
    if (children) XFree(children);
    return shown;
}

long LitPixels(Display* display) {
    Window root = DefaultRootWindow(display);
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return -1;
    long lit = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    }
    XDestroyImage(image);
    return lit;
}

bool CursorVisible(Display* display) {
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) return false;
    bool visible = false;
    for (int i = 0; i < cursor->width * cursor->height && !visible; ++i) {
        visible = (cursor->pixels[i] >> 24) != 0;
    }
    XFree(cursor);
    return visible;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: x11_probe saver-window|lit-pixels|cursor-visible\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        return 2;
    }
    int status = 2;
    if (std::strcmp(argv[1], "saver-window") == 0) {
        status = SaverWindowShown(display) ? 0 : 1;
    } else if (std::strcmp(argv[1], "lit-pixels") == 0) {
        long lit = LitPixels(display);
        std::printf("%ld\n", lit);
        status = lit < 0 ? 2 : 0;
    } else if (std::strcmp(argv[1], "cursor-visible") == 0) {
        status = CursorVisible(display) ? 0 : 1;
    }
    XCloseDisplay(display);
    return status;
}
