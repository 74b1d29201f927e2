#include "backend/x11/X11ActiveWindow.h"

#include <X11/Xatom.h>

namespace platform::x11 {

namespace {

Window ActiveFromWindowManager(Display* display, Window root) {
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (active == None) return None;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    if (XGetWindowProperty(display, root, active, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && items == 1 && data != nullptr)
        window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr) XFree(data);
    return window;
}

bool HasWmState(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType,
                                          &type, &format, &items, &after, &data) == Success &&
                       type != None;
    if (data != nullptr) XFree(data);
    return found;
}

// The focus may rest on an inner window of a client: its top-level window is the ancestor the
// window manager marked with WM_STATE, else the one just below the root.
Window TopLevelAbove(Display* display, Window root, Window window) {
    for (;;) {
        if (HasWmState(display, window)) return window;
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return None;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

}  // namespace

Window ActiveTopLevel(const X11Connection& connection) {
    Display* display = connection.Dpy();
    const Window root = connection.Root();
    X11ErrorTrap trap(display);
    Window window = ActiveFromWindowManager(display, root);
    if (window == None) {
        int revert = 0;
        XGetInputFocus(display, &window, &revert);
        if (window == PointerRoot || window == None || window == root) return None;
        window = TopLevelAbove(display, root, window);
    }
    return trap.Failed() ? None : window;
}

bool ScreenRectOf(const X11Connection& connection, Window window, RECT& rect) {
    Display* display = connection.Dpy();
    X11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, window, connection.Root(), 0, 0, &x, &y, &child))
        return false;
    if (trap.Failed()) return false;
    rect = RECT{x, y, x + attributes.width, y + attributes.height};
    return true;
}

}  // namespace platform::x11
