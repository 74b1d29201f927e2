// Making a top-level window the foreground (active) window. Below focus, placement and window
// destruction, which all activate through it.
#ifndef NIMBOLUX_PLATFORM_USER_ACTIVATION_H
#define NIMBOLUX_PLATFORM_USER_ACTIVATION_H

#include <windows.h>

namespace platform::user {

// Makes a top-level window the foreground window, with WM_ACTIVATE to it and to the previous one,
// and gives it the display's keyboard focus when it is shown.
void Activate(HWND hwnd);

}  // namespace platform::user

#endif
