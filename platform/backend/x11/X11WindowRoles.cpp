#include "backend/x11/X11WindowRoles.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>

namespace platform::x11 {

X11WindowRoles::X11WindowRoles(Display* display, int screen)
    : display(display), root(RootWindow(display, screen)) {
    const std::string manager = "WM_S" + std::to_string(screen);
    char names[][32] = {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG",
                        "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_ACTIVE_WINDOW", ""};
    manager.copy(names[4], sizeof names[4] - 1);
    char* pointers[5];
    for (int i = 0; i < 5; ++i) pointers[i] = names[i];
    Atom values[5];
    XInternAtoms(display, pointers, 5, False, values);
    windowType = values[0];
    typeDialog = values[1];
    typeNormal = values[2];
    activeWindow = values[3];
    managerSelection = values[4];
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
