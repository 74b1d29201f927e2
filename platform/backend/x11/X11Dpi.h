// The resolution the user set for the desktop: the Xft.dpi resource (what desktop environments
// and `xrdb` set for every toolkit), when it holds a believable number.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11DPI_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11DPI_H

#include <X11/Xlib.h>

namespace platform::x11 {

// 0 when Xft.dpi is not set or not believable.
int DpiFromResources(Display* display);
// Xft.dpi in a resource string as XResourceManagerString gives it; 0 when absent.
int DpiFromResourceString(const char* resources);

}  // namespace platform::x11

#endif
