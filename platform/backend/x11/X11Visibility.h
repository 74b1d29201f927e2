// Whether anyone can see each of our windows: not while the monitor is off (X11PowerWatch), nor
// while the window is fully covered (VisibilityNotify) or unmapped, itself or the window of
// another program that holds it (a hack's host). X says nothing of a window that stops being
// viewable, only of one that becomes viewable again, so an unmapping makes a window unseen until
// its next VisibilityNotify. Changes are reported as Visibility events; a window starts seen.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11VISIBILITY_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11VISIBILITY_H

#include "backend/Backend.h"

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

class X11Visibility {
public:
    // A window of ours (it selects VisibilityChangeMask and StructureNotifyMask, or has a
    // `holder` whose structure we watch); `shown`: whether it can be seen at the start.
    void Track(Window window, bool shown = true, Window holder = None);
    void Forget(Window window);

    // Notes what an event says of our windows' visibility; it stays for the other handlers.
    void Observe(const XEvent& event);
    void SetMonitorOn(bool on);

    // Appends a Visibility event for each window whose visibility changed since the last report.
    void Report(std::vector<InputEvent>& out);

private:
    struct Tracked {
        Window window = None;
        Window holder = None;
        bool shown = true;     // mapped, viewable and not fully covered
        bool reported = true;  // what USER was last told
    };
    Tracked* Find(Window window);

    std::vector<Tracked> windows;
    bool monitorOn = true;
};

}  // namespace platform::x11

#endif
