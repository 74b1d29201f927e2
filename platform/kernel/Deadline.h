// The end of a wait that may be given in slices: made from a time-out in milliseconds (INFINITE:
// none), it says how much of it is left. Every wait of the platform counts its time this way, on
// steady_clock, which is CLOCK_MONOTONIC as GetTickCount is.
#ifndef NIMBOLUX_PLATFORM_KERNEL_DEADLINE_H
#define NIMBOLUX_PLATFORM_KERNEL_DEADLINE_H

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace platform {

class Deadline {
public:
    explicit Deadline(DWORD timeoutMs) {
        if (timeoutMs != INFINITE) end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    }
    // A time-out as poll() takes it: negative for none.
    static Deadline ForPoll(int timeoutMs) {
        return Deadline(timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    }

    // Milliseconds left, rounded up so that a wait never ends early: INFINITE for a wait without
    // time-out, 0 once it has passed.
    DWORD LeftMs() const {
        if (!end) return INFINITE;
        const auto left = *end - Clock::now();
        if (left <= Clock::duration::zero()) return 0;
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        return static_cast<DWORD>(std::min<decltype(ms)>(ms, INFINITE - 1));
    }
    bool Passed() const { return LeftMs() == 0; }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> end;
};

// A wait of `ms` (INFINITE: none) as poll() and the backend's waits take it: -1 for no limit.
inline int PollTimeout(DWORD ms) {
    return ms == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(ms, 1u << 30));
}

}  // namespace platform

#endif
