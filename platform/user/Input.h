// Backend input becomes window messages: keys go to the focus window, the mouse to the window
// under the pointer (or the capture), with Win32's lParam and wParam layouts.
#ifndef NIMBOLUX_PLATFORM_USER_INPUT_H
#define NIMBOLUX_PLATFORM_USER_INPUT_H

#include <windows.h>

#include <vector>

#include "backend/Backend.h"

namespace platform::user {

// GUI thread, without the USER lock.
void ProcessInputEvents(const std::vector<InputEvent>& events);

// The last known pointer position on the screen (any thread).
POINT LastCursorPos();
void NoteCursorPos(POINT point);

// Key state as the backend reported it, for GetAsyncKeyState; with the USER lock held.
BYTE* AsyncKeyState();

}  // namespace platform::user

#endif
