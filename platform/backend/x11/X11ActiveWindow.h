// Windows of any client, as USER sees another program's windows: which top-level window is
// active (the window manager's _NET_ACTIVE_WINDOW, else the one holding the keyboard focus) and
// where a top-level window lies on the screen.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11ACTIVEWINDOW_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11ACTIVEWINDOW_H

#include <windows.h>

#include "backend/x11/X11Connection.h"

#include <X11/Xlib.h>

namespace platform::x11 {

// None when no window is active.
Window ActiveTopLevel(const X11Connection& connection);
// The window's area on the screen; false when it does not exist (any more).
bool ScreenRectOf(const X11Connection& connection, Window window, RECT& rect);

}  // namespace platform::x11

#endif
