// Where a window is: its top-level window, its client origin on the top-level surface and on the
// screen, whether it shows, and how much of its client area its ancestors leave visible. With
// the USER lock held.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWGEOMETRY_H
#define NIMBOLUX_PLATFORM_USER_WINDOWGEOMETRY_H

#include <windows.h>

#include "user/Window.h"

namespace platform::user {

Window* TopLevelOf(Window* window);
POINT ClientOriginOnSurface(Window* window);  // client (0, 0) in top-level surface coordinates
POINT ClientOriginOnScreen(Window* window);   // and on the screen
bool IsShown(Window* window);                 // it and all its ancestors are visible
RECT VisibleClientOnSurface(Window* window);  // client area clipped by the ancestors

}  // namespace platform::user

#endif
