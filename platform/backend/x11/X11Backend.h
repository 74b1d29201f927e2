// The X11 backend: Xlib with MIT-SHM. Presents top-level surfaces, delivers input and hides the
// cursor on the display named by DISPLAY.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11BACKEND_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11BACKEND_H

#include "backend/Backend.h"
#include "backend/x11/X11DisplayPower.h"

#include <memory>
#include <string>

namespace platform {

struct X11BackendOptions {
    // Present through MIT-SHM when the server allows it; off, always through XPutImage.
    bool useSharedMemory = true;
    // How long a full-screen popup keeps trying for a keyboard another client holds.
    int grabPatienceMs = 2000;
    // Where the monitor's power state comes from; unset: the server's DPMS extension.
    x11::X11DisplayPowerFactory displayPower = nullptr;
};

// Null when the display cannot be opened, or when none of its visuals can be drawn on; then
// `why`, when given, says which (the display's name, and its visual's class and depth).
std::unique_ptr<Backend> CreateX11Backend();
std::unique_ptr<Backend> CreateX11Backend(const X11BackendOptions& options,
                                          std::string* why = nullptr);

}  // namespace platform

#endif
