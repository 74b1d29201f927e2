// NIMBOLUX_SNAPSHOT: the headless screen written to a PNG file when the program ends.
#ifndef NIMBOLUX_PLATFORM_BACKEND_HEADLESS_SNAPSHOT_H
#define NIMBOLUX_PLATFORM_BACKEND_HEADLESS_SNAPSHOT_H

#include <memory>

namespace platform {

class Surface;

// Remembers the screen to write and, the first time, arranges for the write at process exit.
// Does nothing when NIMBOLUX_SNAPSHOT is unset.
void ArmSnapshot(std::shared_ptr<const Surface> screen);

}  // namespace platform

#endif
