// When nobody is looking at a surface: the compositor answers a surface's frame request only
// when it is about to show the surface again, so a request left unanswered for about a second
// means the output sleeps or the surface is hidden. One request is in flight at a time; a
// surface with none in flight is taken as seen (nothing was asked of the compositor). Times
// are GetTickCount values, passed in, so that the decision is tested with a clock of the test's.
// Where the compositor reports outputs' power (wlr-output-power-management), an output turned
// off counts as unseen at once.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_FRAMECLOCK_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_FRAMECLOCK_H

#include <windows.h>

#include <vector>

namespace platform::wayland {

class FrameClock {
public:
    static constexpr DWORD kUnseenAfterMs = 1000;

    // A frame callback was committed at `now`.
    void Requested(DWORD now);
    // The compositor answered it.
    void Done(DWORD now);
    // The request is dropped unanswered (the surface went).
    void Forget() { inFlight = false; }

    bool InFlight() const { return inFlight; }
    // Whether the request in flight has gone unanswered for kUnseenAfterMs.
    bool Unseen(DWORD now) const;
    // Milliseconds until Unseen turns true; INFINITE when it cannot (nothing in flight, or
    // already unseen).
    DWORD UntilUnseen(DWORD now) const;

private:
    bool inFlight = false;
    DWORD requestedAt = 0;
};

// What is known of one of a window's surfaces: whether its frame request has gone unanswered for
// kUnseenAfterMs, and whether the compositor reports its output powered off.
struct SurfaceSight {
    bool framesUnanswered = false;
    bool outputOff = false;
};
// A window is seen while any of its surfaces is (a window without surfaces counts as seen: it
// has asked nothing of the compositor).
bool AnyoneLooking(const std::vector<SurfaceSight>& surfaces);

}  // namespace platform::wayland

#endif
