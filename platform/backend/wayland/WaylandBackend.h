// The Wayland backend: libwayland-client with the wlr layer shell (xdg-shell where there is
// none) and xkbcommon. The saver's full-screen window spans the outputs' bounding box and shows
// on one overlay layer surface per output; other windows are xdg toplevels.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDBACKEND_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDBACKEND_H

#include "backend/Backend.h"

#include <memory>
#include <string>

namespace platform {

// Null, with the reason in `reason`, when the compositor cannot be reached or lacks what the
// backend needs.
std::unique_ptr<Backend> CreateWaylandBackend(std::string& reason);

}  // namespace platform

#endif
