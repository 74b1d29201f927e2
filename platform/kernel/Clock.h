// The one clock of the platform: milliseconds of CLOCK_MONOTONIC. GetTickCount is this clock cut
// to 32 bits; code that must not wrap, or runs in a signal handler, reads it whole.
#ifndef NIMBOLUX_PLATFORM_KERNEL_CLOCK_H
#define NIMBOLUX_PLATFORM_KERNEL_CLOCK_H

#include <cstdint>

namespace platform {

// Async-signal-safe.
std::uint64_t MonotonicMs();

}  // namespace platform

#endif
