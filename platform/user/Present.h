// Presenting: the GUI thread copies the dirty tiles of every shown top-level surface to the
// backend, at most about 60 times a second. The backend sees plain pixels; this is where a GDI
// surface becomes them.
#ifndef NIMBOLUX_PLATFORM_USER_PRESENT_H
#define NIMBOLUX_PLATFORM_USER_PRESENT_H

#include <windows.h>

#include <vector>

#include "backend/Backend.h"
#include "user/PresentPacing.h"

namespace platform {
class Surface;
}

namespace platform::user {

void PresentIfDue();
// Shows `areas` of the surface in the native window: one backend call. The caller has its turn.
void PresentAreas(Backend& backend, NativeWindow native, const Surface& surface,
                  const std::vector<RECT>& areas);
// Milliseconds until the next present is due, or INFINITE when nothing is shown.
DWORD UntilNextPresent();

}  // namespace platform::user

#endif
