// What the end-to-end tests ask of the X server besides xdotool: whether the saver's window is
// up, how many pixels of the screen are lit, and whether the cursor can be seen.
//   x11_probe saver-window    exit 0 when a mapped override-redirect window covers the screen
//   x11_probe lit-pixels      prints the number of non-black pixels of the screen
//   x11_probe cursor-visible  exit 0 when the current cursor has any opaque pixel
//   x11_probe set-monitor NAME WxH+X+Y
//                             makes a RandR monitor of that part of the screen, as
//                             `xrandr --setmonitor NAME WxH/0x0+X+Y none` does
//   x11_probe monitors        prints the RandR monitors, WxH+X+Y one a line
//   x11_probe saver-colormap  prints the saver window's id and visual class, and exits 0 when its
//                             colour map is the one installed
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/randrproto.h>

#include <cstdio>
#include <cstring>

namespace {

// The mapped override-redirect window that covers the screen; None when there is none.
Window SaverWindow(Display* display) {
    Window root = DefaultRootWindow(display);
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int screenHeight = DisplayHeight(display, DefaultScreen(display));
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return false;
    Window shown = None;
    for (unsigned int i = 0; i < count && shown == None; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        if (attributes.map_state == IsViewable && attributes.override_redirect &&
            attributes.width >= screenWidth && attributes.height >= screenHeight)
            shown = children[i];
    }
    if (children) XFree(children);
    return shown;
}

bool SaverWindowShown(Display* display) {
    return SaverWindow(display) != None;
}

// On a display of colour maps, a window's colours show only while its map is installed.
bool SaverColormapInstalled(Display* display) {
    const Window saver = SaverWindow(display);
    XWindowAttributes attributes;
    if (saver == None || !XGetWindowAttributes(display, saver, &attributes)) return false;
    static const char* const kClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    const int visualClass = attributes.visual->c_class;
    std::printf("0x%lx %s\n", saver,
                visualClass >= 0 && visualClass <= 5 ? kClasses[visualClass] : "?");
    int count = 0;
    Colormap* installed = XListInstalledColormaps(display, saver, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || installed[i] == attributes.colormap;
    if (installed) XFree(installed);
    return found;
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

// RandR 1.5 requests written out, as the library for them is not part of the build (Xlib's
// request macros name the display `dpy`). The server takes monitor requests once the client
// has said which version it speaks; the display is locked around each.
int RandrOpcode(Display* dpy) {
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(dpy, RANDR_NAME, &opcode, &event, &error)) return -1;
    LockDisplay(dpy);
    xRRQueryVersionReq* query;
    GetReq(RRQueryVersion, query);
    query->reqType = static_cast<CARD8>(opcode);
    query->randrReqType = X_RRQueryVersion;
    query->majorVersion = 1;
    query->minorVersion = 5;
    xRRQueryVersionReply version;
    const bool answered = _XReply(dpy, reinterpret_cast<xReply*>(&version), 0, xTrue);
    UnlockDisplay(dpy);
    SyncHandle();
    const bool recent = answered && (version.majorVersion > 1 || version.minorVersion >= 5);
    return recent ? opcode : -1;
}

bool SetMonitor(Display* dpy, const char* name, const char* geometry) {
    unsigned width = 0, height = 0;
    int x = 0, y = 0;
    if (std::sscanf(geometry, "%ux%u+%d+%d", &width, &height, &x, &y) != 4) return false;
    const int opcode = RandrOpcode(dpy);
    if (opcode < 0) return false;
    const Atom atom = XInternAtom(dpy, name, False);
    LockDisplay(dpy);
    xRRSetMonitorReq* request;
    GetReq(RRSetMonitor, request);
    request->reqType = static_cast<CARD8>(opcode);
    request->randrReqType = X_RRSetMonitor;
    request->window = DefaultRootWindow(dpy);
    request->monitor.name = atom;
    request->monitor.primary = x == 0 && y == 0;
    request->monitor.automatic = xFalse;
    request->monitor.noutput = 0;
    request->monitor.x = static_cast<INT16>(x);
    request->monitor.y = static_cast<INT16>(y);
    request->monitor.width = static_cast<CARD16>(width);
    request->monitor.height = static_cast<CARD16>(height);
    request->monitor.widthInMillimeters = 0;
    request->monitor.heightInMillimeters = 0;
    UnlockDisplay(dpy);
    SyncHandle();
    XSync(dpy, False);
    return true;
}

// Prints each monitor as WxH+X+Y, one a line.
bool PrintMonitors(Display* dpy) {
    const int opcode = RandrOpcode(dpy);
    if (opcode < 0) return false;
    LockDisplay(dpy);
    xRRGetMonitorsReq* request;
    GetReq(RRGetMonitors, request);
    request->reqType = static_cast<CARD8>(opcode);
    request->randrReqType = X_RRGetMonitors;
    request->window = DefaultRootWindow(dpy);
    request->get_active = xTrue;
    xRRGetMonitorsReply reply;
    const bool answered = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xFalse);
    // A few monitors fit; the rest of a longer reply is read and dropped.
    unsigned char data[4096];
    const unsigned long bytes = answered ? reply.length * 4ul : 0ul;
    const unsigned long kept = bytes < sizeof data ? bytes : sizeof data;
    if (kept > 0) _XRead(dpy, reinterpret_cast<char*>(data), static_cast<long>(kept));
    if (bytes > kept) _XEatData(dpy, bytes - kept);
    UnlockDisplay(dpy);
    SyncHandle();
    if (!answered) return false;
    std::size_t at = 0;
    for (CARD32 i = 0; i < reply.nmonitors && at + sz_xRRMonitorInfo <= kept; ++i) {
        xRRMonitorInfo monitor;
        std::memcpy(&monitor, data + at, sizeof monitor);
        std::printf("%ux%u+%d+%d\n", monitor.width, monitor.height, monitor.x, monitor.y);
        at += sz_xRRMonitorInfo + 4u * monitor.noutput;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: x11_probe saver-window|lit-pixels|cursor-visible|set-monitor|monitors|"
                     "saver-colormap\n");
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
    } else if (std::strcmp(argv[1], "set-monitor") == 0 && argc == 4) {
        status = SetMonitor(display, argv[2], argv[3]) ? 0 : 1;
    } else if (std::strcmp(argv[1], "saver-colormap") == 0) {
        status = SaverColormapInstalled(display) ? 0 : 1;
    } else if (std::strcmp(argv[1], "monitors") == 0) {
        status = PrintMonitors(display) ? 0 : 1;
    }
    XCloseDisplay(display);
    return status;
}
