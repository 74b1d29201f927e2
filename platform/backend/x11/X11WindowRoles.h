// What a managed window tells the window manager beyond its title: that it is a dialog
// (_NET_WM_WINDOW_TYPE_DIALOG) and whose (WM_TRANSIENT_FOR), and how it takes the keyboard
// focus once mapped: through the window manager when one runs, else by itself, since on a server
// without one nobody else would give it.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11WINDOWROLES_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11WINDOWROLES_H

#include <windows.h>

#include <X11/Xlib.h>

namespace platform::x11 {

class X11WindowRoles {
public:
    X11WindowRoles(Display* display, int screen);

    // Before the window is mapped.
    void SetDialog(Window window, bool dialog);
    void SetOwner(Window window, Window owner);
    // Once the window is mapped (viewable).
    void TakeFocus(Window window);

    bool WindowManagerRuns();

    // _NET_FRAME_EXTENTS: asked of the window manager for a window not yet mapped, when it
    // takes such requests (false when not); read once it has set them.
    bool RequestFrameExtents(Window window);
    bool ReadFrameExtents(Window window, RECT& extents);
    Atom FrameExtentsAtom() const { return frameExtents; }

private:
    Display* display;
    Window root;
    Atom windowType;
    Atom typeDialog;
    Atom typeNormal;
    Atom activeWindow;
    Atom managerSelection;  // WM_Sn, owned by the window manager of screen n
    Atom frameExtents;
    Atom requestFrameExtents;
    Atom supported;
};

}  // namespace platform::x11

#endif
