// The tick count and Sleep, both on CLOCK_MONOTONIC.
#include "kernel/Clock.h"
#include "kernel/WaitEngine.h"

#include <sched.h>
#include <time.h>  // NOLINT(modernize-deprecated-headers): POSIX's, for clock_gettime
#include <unistd.h>

#include <cerrno>
#include <cstdint>

std::uint64_t platform::MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

DWORD WINAPI GetTickCount() {
    return static_cast<DWORD>(platform::MonotonicMs());
}

void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // A wait for nothing: TerminateThread can end a thread while it sleeps.
    if (platform::WaitEngine::Wait(nullptr, 0, false, milliseconds, nullptr) != WAIT_FAILED) return;
    timespec delay{static_cast<time_t>(milliseconds / 1000),
                   static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}
