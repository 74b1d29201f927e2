// Window operations shared by the USER calls.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWOPS_H
#define NIMBOLUX_PLATFORM_USER_WINDOWOPS_H

#include <windows.h>

#include "backend/Backend.h"
#include "user/Window.h"

namespace platform::user {

// The backend's screen; not with the USER lock held.
ScreenInfo BackendScreen();

// Adds `area` (client coordinates; null: all of it) to the update region of the window and of the
// children it covers. With the USER lock held.
void InvalidateLocked(Window* window, const RECT* area, bool erase);

}  // namespace platform::user

#endif
