// Whether each top-level window can be seen, as the backend reports it, told to the windows
// registered for the display's state (RegisterPowerSettingNotification): WM_POWERBROADCAST with
// the display off while nobody can see the window, on again when someone can. What the program
// learns is the Win32 notice; what makes a window unseen (a sleeping monitor, a covered or
// unmapped window, a compositor that sends no frames) stays the backend's business.
#ifndef NIMBOLUX_PLATFORM_USER_POWERNOTIFY_H
#define NIMBOLUX_PLATFORM_USER_POWERNOTIFY_H

#include <windows.h>

namespace platform::user {

// GUI thread, inside its pump, no locks held: the top-level window `top` can (or cannot) be
// seen now. Sends the registered windows it holds the change, if it is one.
void NoteTopLevelSeen(HWND top, bool seen);

// Whether the top-level window of `hwnd` can be seen, as last reported.
bool TopLevelSeen(HWND hwnd);

// GUI thread, no locks held: the backend says the window went with another program's window
// that held it. It is destroyed as a child is with its parent, by its own thread.
void DestroyWithForeignHolder(HWND top);

}  // namespace platform::user

#endif
