// When the GUI thread presents: at most about 60 times a second, counted from the last present
// that carried a change. The surface shows each change twice, the second time a frame later; a
// present of those repeated tiles alone must not hold back the next change, else a key typed
// 20 ms after the last one waits 12 ms behind a frame that showed nothing new.
#ifndef NIMBOLUX_PLATFORM_USER_PRESENT_PACING_H
#define NIMBOLUX_PLATFORM_USER_PRESENT_PACING_H

#include <windows.h>

#include <atomic>

namespace platform::user {

constexpr DWORD kPresentIntervalMs = 16;

// Times are GetTickCount values. The GUI thread's; the role may pass between threads.
class PresentPacing {
public:
    // Whether a look at the surfaces at `now` may present.
    bool Due(DWORD now) const { return now - lastChange.load() >= kPresentIntervalMs; }
    void Looked(DWORD now) { lastLook = now; }
    // A present at `now`; `change` when it carried tiles marked since the previous one.
    void Presented(DWORD now, bool change) {
        if (change) lastChange = now;
    }
    // Drawing threads mark surfaces without waking the GUI thread, so it looks again a present
    // interval after its last look.
    DWORD UntilNextLook(DWORD now) const {
        const DWORD elapsed = now - lastLook.load();
        return elapsed >= kPresentIntervalMs ? 0 : kPresentIntervalMs - elapsed;
    }

private:
    std::atomic<DWORD> lastChange{0};
    std::atomic<DWORD> lastLook{0};
};

}  // namespace platform::user

#endif
