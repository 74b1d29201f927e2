// Presenting: the GUI thread copies the dirty tiles of every shown top-level surface to the
// backend, at most about 60 times a second.
#ifndef NIMBOLUX_PLATFORM_USER_PRESENT_H
#define NIMBOLUX_PLATFORM_USER_PRESENT_H

#include <windows.h>

namespace platform::user {

constexpr DWORD kPresentIntervalMs = 16;

void PresentIfDue();
// Milliseconds until the next present is due, or INFINITE when nothing is shown.
DWORD UntilNextPresent();

}  // namespace platform::user

#endif
