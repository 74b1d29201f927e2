#include "backend/x11/X11HostWindow.h"

#include "backend/x11/X11Events.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace platform::x11 {

std::optional<Window> ParseHostWindowId(const char* text) {
    if (text == nullptr) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    unsigned base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    // X ids have 29 bits; digits only, no sign and no second prefix.
    constexpr unsigned long kLargestId = 0x1FFFFFFF;
    unsigned long id = 0;
    const char* digits = text;
    for (; *text != '\0' && !std::isspace(static_cast<unsigned char>(*text)); ++text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        id = id * base + digit;
        if (id > kLargestId) return std::nullopt;
    }
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    if (text == digits || *text != '\0' || id == 0) return std::nullopt;
    return static_cast<Window>(id);
}

X11HostWindow::X11HostWindow(const X11Connection& connection)
    : connection(connection), display(connection.Dpy()) {
    const char* text = std::getenv("XSCREENSAVER_WINDOW");
    if (text == nullptr || *text == '\0') return;
    active = true;
    const std::optional<Window> id = ParseHostWindowId(text);
    if (!id || !Adopt(*id)) {
        // The saver's window, the size of the real screen, is then refused.
        width = DisplayWidth(display, connection.ScreenNumber());
        height = DisplayHeight(display, connection.ScreenNumber());
        std::fprintf(stderr, "nimbolux: XSCREENSAVER_WINDOW=\"%s\" names no window of \"%s\"\n",
                     text, connection.Name().c_str());
    }
}

X11HostWindow::~X11HostWindow() {
    if (connection.Lost()) return;
    Destroy();
    if (host != None) {
        X11ErrorTrap trap(display);
        XSelectInput(display, host, NoEventMask);
        trap.Failed();
    }
}

// Only the structure of the host is watched: its input belongs to the daemon (and X lets only
// one client select button presses on a window).
bool X11HostWindow::Adopt(Window candidate) {
    X11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    const Status found = XGetWindowAttributes(display, candidate, &attributes);
    if (trap.Failed() || found == 0 || attributes.c_class != InputOutput) return false;
    XSelectInput(display, candidate, StructureNotifyMask);
    if (trap.Failed()) return false;
    host = candidate;
    hostViewable = attributes.map_state == IsViewable;
    width = attributes.width;
    height = attributes.height;
    return true;
}

void X11HostWindow::ApplyTo(ScreenInfo& screen) const {
    if (host == None) return;
    screen.width = width;
    screen.height = height;
}

bool X11HostWindow::Wants(const TopLevelStyle& style) const {
    return active && !used && style.popup && style.x == 0 && style.y == 0;
}

// A window of our own visual inside the host, so that presenting works whatever visual the
// daemon chose for its window.
Window X11HostWindow::Create(const TopLevelStyle& style) {
    used = true;
    if (host == None) return None;
    resizeOwed = style.width != width || style.height != height;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = connection.BlackPixelValue();
    attributes.border_pixel = 0;
    attributes.colormap = connection.WindowColormap();
    // Whether it can be seen is ours to know: each client selects on a window for itself.
    attributes.event_mask = ExposureMask | VisibilityChangeMask;
    X11ErrorTrap trap(display);
    ours = XCreateWindow(display, host, 0, 0, static_cast<unsigned>(std::max(width, 1)),
                         static_cast<unsigned>(std::max(height, 1)), 0, connection.Depth(),
                         InputOutput, connection.WindowVisual(),
                         CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    if (trap.Failed()) ours = None;
    return ours;
}

void X11HostWindow::Show(bool visible) {
    if (ours == None) return;
    if (visible) {
        XMapWindow(display, ours);
    } else {
        XUnmapWindow(display, ours);
    }
    XFlush(display);
}

void X11HostWindow::Destroy() {
    if (ours == None) return;
    // The host may have gone first, taking ours with it.
    X11ErrorTrap trap(display);
    XDestroyWindow(display, ours);
    trap.Failed();
    ours = None;
}

bool X11HostWindow::HandleEvent(const XEvent& event, std::vector<InputEvent>& out) {
    if (host == None || event.xany.window != host) return false;
    if (event.type == DestroyNotify && event.xdestroywindow.window == host) {
        // Ours, a child of the host, has gone with it; X says so only to those who watch it.
        host = None;
        resizeOwed = false;
        if (ours == None) return true;
        destroyed = ours;
        ours = None;
        InputEvent gone;
        gone.kind = InputKind::Destroyed;
        gone.window = destroyed;
        gone.time = GetTickCount();
        out.push_back(gone);
        return true;
    }
    if (event.type != ConfigureNotify) return true;  // the host's other news is not ours
    const XConfigureEvent& configure = event.xconfigure;
    if (configure.window != host || (configure.width == width && configure.height == height)) {
        return true;
    }
    width = configure.width;
    height = configure.height;
    if (ours == None) return true;
    XResizeWindow(display, ours, static_cast<unsigned>(std::max(width, 1)),
                  static_cast<unsigned>(std::max(height, 1)));
    XFlush(display);
    resizeOwed = false;
    AnnounceSize(out);
    return true;
}

Window X11HostWindow::TakeDestroyed() {
    const Window window = destroyed;
    destroyed = None;
    return window;
}

void X11HostWindow::TakeOwedResize(std::vector<InputEvent>& out) {
    if (!resizeOwed || ours == None) return;
    resizeOwed = false;
    AnnounceSize(out);
}

void X11HostWindow::AnnounceSize(std::vector<InputEvent>& out) const {
    InputEvent resized;
    resized.kind = InputKind::Resized;
    resized.window = ours;
    resized.width = width;
    resized.height = height;
    resized.time = GetTickCount();
    out.push_back(resized);
}

}  // namespace platform::x11
