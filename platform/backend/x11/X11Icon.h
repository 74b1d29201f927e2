// A window's icon for the window manager: _NET_WM_ICON, every size one after the other.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11ICON_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11ICON_H

#include <X11/Xlib.h>

#include <vector>

#include "backend/IconPicture.h"

namespace platform::x11 {

// Replaces the window's _NET_WM_ICON with the pictures; none removes it.
void SetWindowIcon(Display* display, Window window, const std::vector<IconPicture>& pictures);

}  // namespace platform::x11

#endif
