// The icon a top-level window shows through the window manager: its class's icon (else its small
// icon) when that is one of the program's icons; a system icon or none shows nothing of ours.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWICON_H
#define NIMBOLUX_PLATFORM_USER_WINDOWICON_H

#include <windows.h>

namespace platform::user {

// Without State().lock held. Gives the backend the class icon of `hwnd` when it is a top-level
// window with a backend window; a window of a class without an icon is left alone.
void ShowClassIcon(HWND hwnd);
// After the icon of `hwnd`'s class changed: the same for every top-level window of the class.
void ShowClassIconOnWindowsOfClass(HWND hwnd);

}  // namespace platform::user

#endif
