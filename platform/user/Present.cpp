#include "user/Present.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "gdi/Surface.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

std::atomic<DWORD> lastPresent{0};  // the GUI thread's; the role may pass between threads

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
    DWORD now = Ticks();
    if (now - lastPresent < kPresentIntervalMs) return;
    lastPresent = now;
    std::vector<RECT> dirty;
    for (const Shown& shown : ShownTopLevels()) {
        dirty.clear();
        if (!shown.surface->TakeDirtyForPresent(dirty)) continue;
        BackendTurn backend;
        for (const RECT& area : dirty) backend->Present(shown.native, *shown.surface, area);
    }
}

DWORD UntilNextPresent() {
    {
        std::lock_guard<std::mutex> hold(State().lock);
        bool any = false;
        for (Window* top : State().topLevels) any = any || (top->native && top->IsVisibleFlag());
        if (!any) return INFINITE;
    }
    DWORD elapsed = Ticks() - lastPresent;
    return elapsed >= kPresentIntervalMs ? 0 : kPresentIntervalMs - elapsed;
}

}  // namespace platform::user
