#include "backend/x11/X11Visibility.h"

#include <algorithm>

namespace platform::x11 {

void X11Visibility::Track(Window window, bool shown, Window holder) {
    if (window == None || Find(window)) return;
    windows.push_back(Tracked{window, holder, shown, true});
}

void X11Visibility::Forget(Window window) {
    std::erase_if(windows, [&](const Tracked& tracked) { return tracked.window == window; });
}

X11Visibility::Tracked* X11Visibility::Find(Window window) {
    for (Tracked& tracked : windows)
        if (tracked.window == window) return &tracked;
    return nullptr;
}

void X11Visibility::Observe(const XEvent& event) {
    switch (event.type) {
        case VisibilityNotify:
            if (Tracked* tracked = Find(event.xvisibility.window))
                tracked->shown = event.xvisibility.state != VisibilityFullyObscured;
            break;
        case UnmapNotify:
            // Only the window's own unmapping: a StructureNotify selection also reports its
            // children's, which are not its own.
            if (event.xunmap.event != event.xunmap.window) break;
            for (Tracked& tracked : windows)
                if (tracked.window == event.xunmap.window || tracked.holder == event.xunmap.window)
                    tracked.shown = false;
            break;
        default:
            break;
    }
}

void X11Visibility::SetMonitorOn(bool on) {
    monitorOn = on;
}

void X11Visibility::Report(std::vector<InputEvent>& out) {
    for (Tracked& tracked : windows) {
        const bool visible = monitorOn && tracked.shown;
        if (visible == tracked.reported) continue;
        tracked.reported = visible;
        InputEvent event;
        event.kind = InputKind::Visibility;
        event.window = tracked.window;
        event.visible = visible;
        event.time = GetTickCount();
        out.push_back(event);
    }
}

}  // namespace platform::x11
