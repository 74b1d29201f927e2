#include "backend/x11/X11WindowRoles.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::x11 {

X11WindowRoles::X11WindowRoles(Display* display, int screen)
    : display(display), root(RootWindow(display, screen)) {
    const std::string manager = "WM_S" + std::to_string(screen);
    char names[][32] = {"_NET_WM_WINDOW_TYPE",
                        "_NET_WM_WINDOW_TYPE_DIALOG",
                        "_NET_WM_WINDOW_TYPE_NORMAL",
                        "_NET_ACTIVE_WINDOW",
                        "_NET_FRAME_EXTENTS",
                        "_NET_REQUEST_FRAME_EXTENTS",
                        "_NET_SUPPORTED",
                        ""};
    constexpr int kCount = sizeof names / sizeof names[0];
    manager.copy(names[kCount - 1], sizeof names[0] - 1);
    char* pointers[kCount];
    for (int i = 0; i < kCount; ++i) pointers[i] = names[i];
    Atom values[kCount];
    XInternAtoms(display, pointers, kCount, False, values);
    windowType = values[0];
    typeDialog = values[1];
    typeNormal = values[2];
    activeWindow = values[3];
    frameExtents = values[4];
    requestFrameExtents = values[5];
    supported = values[6];
    managerSelection = values[kCount - 1];
}

void X11WindowRoles::SetDialog(Window window, bool dialog) {
    const Atom type = dialog ? typeDialog : typeNormal;
    XChangeProperty(display, window, windowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
}

void X11WindowRoles::SetOwner(Window window, Window owner) {
    if (owner == None) {
        XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
    } else {
        XSetTransientForHint(display, window, owner);
    }
}

bool X11WindowRoles::WindowManagerRuns() {
    return XGetSelectionOwner(display, managerSelection) != None;
}

void X11WindowRoles::TakeFocus(Window window) {
    if (!WindowManagerRuns()) {
        // A window that is gone by now only makes an error, which is ignored.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        return;
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = activeWindow;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;  // from an application
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

}  // namespace platform::x11

namespace platform::x11 {

namespace {

// A property of 32-bit items, at most `limit` of them; empty when the window has none.
std::vector<unsigned long> LongItems(Display* display, Window window, Atom property, Atom type,
                                     long limit) {
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, limit, False, type, &actualType, &format,
                           &items, &after, &data) == Success &&
        format == 32 && data != nullptr) {
        const auto* first = reinterpret_cast<const unsigned long*>(data);
        values.assign(first, first + items);
    }
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace

bool X11WindowRoles::RequestFrameExtents(Window window) {
    if (!WindowManagerRuns()) return false;
    const std::vector<unsigned long> atoms = LongItems(display, root, supported, XA_ATOM, 1024);
    if (std::find(atoms.begin(), atoms.end(), requestFrameExtents) == atoms.end()) return false;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = requestFrameExtents;
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    return true;
}

bool X11WindowRoles::ReadFrameExtents(Window window, RECT& extents) {
    const std::vector<unsigned long> sides =
        LongItems(display, window, frameExtents, XA_CARDINAL, 4);
    if (sides.size() != 4) return false;
    // Left, right, top, bottom; a value no frame has is taken as none.
    auto side = [](unsigned long value) { return value > 1000 ? 0L : static_cast<LONG>(value); };
    extents = RECT{side(sides[0]), side(sides[2]), side(sides[1]), side(sides[3])};
    return true;
}

}  // namespace platform::x11
