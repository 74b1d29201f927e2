// What stands in for a backend whose display has gone: it shows nothing, reads no input and
// answers with the last screen and cursor position it was given, so that the program's orderly
// close runs without touching the dead connection. Its waits end by time or by Wake().
#ifndef NIMBOLUX_PLATFORM_BACKEND_LOSTDISPLAY_H
#define NIMBOLUX_PLATFORM_BACKEND_LOSTDISPLAY_H

#include "backend/Backend.h"

#include <memory>

namespace platform {

std::unique_ptr<Backend> CreateLostDisplayBackend(const ScreenInfo& screen, POINT cursor);

}  // namespace platform

#endif
