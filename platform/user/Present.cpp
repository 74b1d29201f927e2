#include "user/Present.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "pixels/Surface.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

// The GUI thread's; the role may pass between threads. `lastPresent` is when pixels last went to
// the backend, `lastLook` when the surfaces were last looked at: a change waits only for the
// pacing of the previous present, not for the next look.
std::atomic<DWORD> lastPresent{0};
std::atomic<DWORD> lastLook{0};

struct Shown {
    NativeWindow native;
    std::shared_ptr<Surface> surface;
};

std::vector<Shown> ShownTopLevels() {
    std::vector<Shown> shown;
    std::lock_guard<std::mutex> hold(State().lock);
    for (Window* top : State().topLevels)
        if (top->native && top->surface && top->IsVisibleFlag())
            shown.push_back({top->native, top->surface});
    return shown;
}

}  // namespace

void PresentIfDue() {
    DWORD now = GetTickCount();
    if (now - lastPresent < kPresentIntervalMs) return;
    lastLook = now;
    std::vector<RECT> dirty;
    for (const Shown& shown : ShownTopLevels()) {
        dirty.clear();
        if (!shown.surface->TakeDirtyForPresent(dirty)) continue;
        lastPresent = now;
        BackendTurn backend;
        PresentAreas(backend.Get(), shown.native, *shown.surface, dirty);
    }
}

void PresentAreas(Backend& backend, NativeWindow native, const Surface& surface,
                  const std::vector<RECT>& areas) {
    if (areas.empty()) return;
    const PixelView pixels{surface.Row(0), surface.Stride(), surface.Width(), surface.Height()};
    backend.Present(native, pixels, areas);
}

DWORD UntilNextPresent() {
    {
        std::lock_guard<std::mutex> hold(State().lock);
        bool any = false;
        for (Window* top : State().topLevels) any = any || (top->native && top->IsVisibleFlag());
        if (!any) return INFINITE;
    }
    // Drawing threads mark surfaces without waking the GUI thread, so it looks again a present
    // interval after its last look.
    DWORD elapsed = GetTickCount() - lastLook;
    return elapsed >= kPresentIntervalMs ? 0 : kPresentIntervalMs - elapsed;
}

}  // namespace platform::user
