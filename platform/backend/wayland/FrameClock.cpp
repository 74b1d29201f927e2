/*
 * Times one frame request to tell when a surface has gone unseen, and judges a window by all its
 * surfaces.
 */
#include "backend/wayland/FrameClock.h"

namespace platform::wayland {

void FrameClock::Requested(DWORD now) {
    inFlight = true;
    requestedAt = now;
}

void FrameClock::Done(DWORD) {
    inFlight = false;
}

bool FrameClock::Unseen(DWORD now) const {
    // Unsigned difference: right across the tick counter's wrap.
    return inFlight && now - requestedAt >= kUnseenAfterMs;
}

DWORD FrameClock::UntilUnseen(DWORD now) const {
    // Past this line less than kUnseenAfterMs has gone by, so the subtraction cannot wrap: 300 ms
    // after the request, 700 remain.
    if (!inFlight || Unseen(now)) return INFINITE;
    return kUnseenAfterMs - (now - requestedAt);
}

bool AnyoneLooking(const std::vector<SurfaceSight>& surfaces) {
    if (surfaces.empty()) return true;
    for (const SurfaceSight& surface : surfaces)
        if (!surface.framesUnanswered && !surface.outputOff) return true;
    return false;
}

}  // namespace platform::wayland
