// Whether the monitor shows anything, as the server's DPMS extension tells: standby, suspend and
// off show nothing. The server is asked about once a second, and only when it has the extension
// (Xvfb, Xephyr and most nested servers do not: they cost nothing). The question itself is a
// seam, X11DisplayPower, that tests answer for a server without DPMS.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11DISPLAYPOWER_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11DISPLAYPOWER_H

// Neither <windows.h> (DPMS's header brings X's own BOOL) nor Xlib's macros (X11Backend.h,
// which tests include before gtest, names this header): Xlib's Display is declared here alone.
#include <cstdint>
#include <functional>
#include <memory>

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own tag for Display

namespace platform::x11 {

class X11DisplayPower {
public:
    virtual ~X11DisplayPower() = default;
    // Whether the server can tell; asked once.
    virtual bool Available() = 0;
    // Whether the monitor is on now (DPMS on, or DPMS disabled).
    virtual bool MonitorOn() = 0;
};

// The server's DPMS extension.
std::unique_ptr<X11DisplayPower> ServerDisplayPower(_XDisplay* display);

// What makes the display power source of a backend; unset: the server's own.
using X11DisplayPowerFactory = std::function<std::unique_ptr<X11DisplayPower>(_XDisplay*)>;

// Asks a power source about once a second, on the GUI thread's clock (GetTickCount's
// milliseconds).
class X11PowerWatch {
public:
    static constexpr std::uint32_t kPollMs = 1000;

    explicit X11PowerWatch(std::unique_ptr<X11DisplayPower> power);

    // Milliseconds until the next look is due (0: now), -1 when there is nothing to ask.
    int UntilNextPollMs(std::uint32_t now) const;
    // Looks when a look is due; whether the monitor was turned on or off since the last one.
    bool PollIfDue(std::uint32_t now);
    bool MonitorOn() const { return monitorOn; }

private:
    std::unique_ptr<X11DisplayPower> power;
    bool available = false;
    bool monitorOn = true;
    std::uint32_t lastPoll = 0;
    bool polled = false;
};

}  // namespace platform::x11

#endif
