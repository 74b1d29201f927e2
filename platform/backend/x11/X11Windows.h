// Our top-level X windows. A popup is override-redirect (no frame, no window manager); while a
// topmost popup is shown it holds the keyboard and pointer grabs, as screen savers do; while
// another client holds the keyboard, the grab is tried again for a while (see RetryGrab).
// Managed windows carry their title, the close-box protocol, fixed position and size hints,
// their role (dialog, owner) and take the keyboard focus when shown.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11WINDOWS_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11WINDOWS_H

#include "backend/Backend.h"
#include "backend/x11/X11Connection.h"
#include "backend/x11/X11WindowRoles.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace platform::x11 {

class X11Windows {
public:
    // grabPatienceMs: how long a topmost popup keeps asking for a keyboard held by another client
    // (a locker that started us, a menu, a desktop key binding) before it runs without.
    X11Windows(const X11Connection& connection, int grabPatienceMs);
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    Window Create(const TopLevelStyle& style);
    void Destroy(Window window);
    void Show(Window window, bool visible);
    void Move(Window window, int x, int y, int width, int height);
    void Raise(Window window, bool topmost);
    // A managed window's title; popups have none.
    void SetTitle(Window window, const std::string& title);

    // Structure and property events of our windows (a managed window takes the focus once it
    // is mapped; a frame that comes only after the window was shown is reported as Framed);
    // whether the event was one.
    bool HandleEvent(const XEvent& event, std::vector<InputEvent>& out);

    bool Contains(Window window) const { return Find(window) != nullptr; }
    bool IsPopup(Window window) const {
        const TopLevel* found = Find(window);
        return found != nullptr && found->popup;
    }
    bool WindowManagerRuns() { return roles.WindowManagerRuns(); }
    // The window manager's frame around a managed window (Backend::FrameExtents); asked for
    // before the window is first mapped, it waits a moment for the window manager's answer.
    RECT FrameExtents(Window window);
    // Gives a shown managed window the keyboard focus again (after a window of ours that had it,
    // a message box, went away); one that is still to be mapped takes it once it is.
    void Activate(Window window);
    std::vector<Window> All() const;
    // Lets go of the keyboard and pointer (on the way out of the process).
    void ReleaseGrab();
    // Tries again for a grab that another client's refused, when it is time; the milliseconds
    // until the next try, or -1 when no grab waits.
    int RetryGrab();

private:
    struct TopLevel {
        Window id = None;
        bool popup = false;
        bool topmost = false;
        bool mapped = false;
        bool focusWhenMapped = false;
        bool frameAsked = false;  // of the window manager, which is to answer
        bool frameKnown = false;
        bool shownUnframed = false;  // mapped while the frame was not known
        RECT frame{};
    };

    TopLevel* Find(Window window);
    const TopLevel* Find(Window window) const;
    void SetManagedProperties(const TopLevel& window, const TopLevelStyle& style);
    void StoreTitle(Window id, const std::string& title);
    void SetSizeHints(Window window, int x, int y, int width, int height);
    void SetAbove(const TopLevel& window);
    void UpdateGrab();
    bool Grab(Window window);

    const X11Connection& connection;
    Display* display;
    X11WindowRoles roles;
    std::vector<TopLevel> windows;  // bottom to top, as last raised
    Window grabOwner = None;
    // The topmost popup that waits for the grab, since when, and when it was last tried.
    struct PendingGrab {
        Window window = None;
        DWORD since = 0;
        DWORD tried = 0;
    };
    PendingGrab pending;
    int grabPatienceMs;
};

}  // namespace platform::x11

#endif
