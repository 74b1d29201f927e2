#include "backend/x11/X11ActiveWindow.h"

#include <X11/Xatom.h>

#include <optional>
#include <string>

namespace platform::x11 {

namespace {

// The first 32-bit item of a window's property, if it has the property at all; `type` may be
// AnyPropertyType.
std::optional<unsigned long> FirstItem(Display* display, Window window, const char* name,
                                       Atom type) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return std::nullopt;
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> first;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                           &items, &after, &data) == Success &&
        actualType != None) {
        first = format == 32 && items >= 1 && data != nullptr
                    ? *reinterpret_cast<unsigned long*>(data)
                    : 0;
    }
    if (data != nullptr) XFree(data);
    return first;
}

// Nothing when the window manager keeps no _NET_ACTIVE_WINDOW (or none runs); None when it
// keeps one and no window is active.
std::optional<Window> ActiveFromWindowManager(Display* display, Window root) {
    const std::optional<unsigned long> active =
        FirstItem(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!active) return std::nullopt;
    return static_cast<Window>(*active);
}

bool WindowManagerRuns(const X11Connection& connection) {
    const std::string name = "WM_S" + std::to_string(connection.ScreenNumber());
    const Atom selection = XInternAtom(connection.Dpy(), name.c_str(), False);
    return XGetSelectionOwner(connection.Dpy(), selection) != None;
}

bool HasWmState(Display* display, Window window) {
    return FirstItem(display, window, "WM_STATE", AnyPropertyType).has_value();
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
    // A window manager's answer stands, also when it is none. One that keeps no answer may
    // rest the input focus on a hidden window of its own when no client is active: only a
    // window it manages (one with WM_STATE) counts then.
    Window window = None;
    if (const std::optional<Window> managed = ActiveFromWindowManager(display, root)) {
        window = *managed;
    } else {
        int revert = 0;
        XGetInputFocus(display, &window, &revert);
        if (window == PointerRoot || window == None || window == root) return None;
        window = TopLevelAbove(display, root, window);
        if (window != None && !HasWmState(display, window) && WindowManagerRuns(connection))
            return None;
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
