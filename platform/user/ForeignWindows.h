// Other programs' top-level windows, as GetForegroundWindow hands them out: a handle that our
// windows can be owned by (the backend keeps them above it) and that GetWindowRect and friends
// can measure. Such a window belongs to no thread of ours: messages to it go nowhere, and it
// cannot be destroyed from here.
#ifndef NIMBOLUX_PLATFORM_USER_FOREIGNWINDOWS_H
#define NIMBOLUX_PLATFORM_USER_FOREIGNWINDOWS_H

#include <windows.h>

#include "backend/Backend.h"

namespace platform::user {

// The handle of another program's window (the same one each time), placed at `rect`.
HWND ForeignWindow(NativeWindow native, const RECT& rect);
// Asks the backend where a foreign window is now; nothing for our own windows. Without the lock.
void RefreshForeignWindow(HWND hwnd);

}  // namespace platform::user

#endif
