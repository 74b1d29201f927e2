// The frame a window manager draws around a top-level window of ours. A window's rectangle is
// the frame's, as in Win32 where the frame is the window's own: GetWindowRect reports it and
// SetWindowPos places and sizes it, with the client area inside. Windows are made with their
// client area at the place asked for, since nothing is framed before it exists; child windows,
// popups, other programs' windows and a screen without a window manager have no frame.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWFRAME_H
#define NIMBOLUX_PLATFORM_USER_WINDOWFRAME_H

#include <windows.h>

namespace platform::user {

// The widths of the frame's left, top, right and bottom sides; all 0 without one. Not with the
// USER lock held: the backend is asked.
RECT FrameOf(HWND hwnd);

// The window was placed before anything framed it, and now a frame is there: it moves so that
// the frame's centre is where the window's was (a dialog centred stays centred). Not with the
// USER lock held.
void KeepCentreInNewFrame(HWND hwnd);

}  // namespace platform::user

#endif
