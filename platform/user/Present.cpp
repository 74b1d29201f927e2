#include "user/Present.h"

#include <memory>
#include <utility>
#include <vector>

#include "pixels/Surface.h"
#include "user/BackendAccess.h"
#include "user/MessagePump.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

PresentPacing pacing;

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
    const DWORD now = GetTickCount();
    if (!pacing.Due(now)) return;
    pacing.Looked(now);
    std::vector<RECT> dirty;
    for (const Shown& shown : ShownTopLevels()) {
        dirty.clear();
        const Surface::PresentRound round = shown.surface->TakeDirtyForPresent(dirty);
        if (round == Surface::PresentRound::nothing) continue;
        pacing.Presented(now, round == Surface::PresentRound::fresh);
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
    return pacing.UntilNextLook(GetTickCount());
}

}  // namespace platform::user
