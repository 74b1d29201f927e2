// Activation: which top-level window is the foreground one, the WM_ACTIVATE pair that a change
// sends, and the display's keyboard focus following it. Focus, placement and destruction all
// activate through here; this unit calls none of them.
#include "user/Activation.h"

#include <algorithm>

#include "kernel/LastError.h"
#include "user/BackendAccess.h"
#include "user/ForeignWindows.h"
#include "user/UserState.h"
#include "user/WindowGeometry.h"

using namespace platform::user;

namespace platform::user {

// The display's keyboard focus follows: when the window that had it goes (a message box closing),
// the server or the window manager gives it to whatever it likes, often nothing of ours.
void Activate(HWND hwnd) {
    HWND previous;
    NativeWindow native = 0;
    {
        LockedWindow window(hwnd);
        if (!window || window->IsChild() || State().foreground == hwnd) return;
        previous = State().foreground;
        State().foreground = hwnd;
        if (window->IsVisibleFlag() && !window->foreign) native = window->native;
    }
    if (native) {
        BackendTurn backend;
        backend->ActivateTopLevel(native);
    }
    if (previous) SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
}

}  // namespace platform::user

// The display's active window may be another program's (the one our settings dialog was started
// from): it gets a handle of its own, so that a dialog can be owned by it and placed over it.
static HWND GetForegroundWindowUnguarded(void) {
    {
        // While the focus is ours the answer is ours too, without asking the display.
        std::lock_guard<std::mutex> hold(State().lock);
        const Window* foreground = State().windows.Find(State().foreground);
        if (State().displayFocusOurs && foreground && !foreground->foreign)
            return State().foreground;
    }
    platform::NativeWindow active = 0;
    RECT place{};
    bool placed = false;
    {
        BackendTurn backend;
        active = backend->ActiveWindow();
        if (active) placed = backend->WindowRect(active, place);
    }
    {
        std::lock_guard<std::mutex> hold(State().lock);
        const bool ours =
            std::any_of(State().topLevels.begin(), State().topLevels.end(),
                        [active](const Window* top) { return top->native == active; });
        if (!active || ours || !placed)
            return State().windows.Find(State().foreground) ? State().foreground : nullptr;
    }
    return ForeignWindow(active, place);
}

HWND WINAPI GetForegroundWindow(void) {
    return platform::Guarded(HWND{}, [] { return GetForegroundWindowUnguarded(); });
}

HWND WINAPI GetActiveWindow(void) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    Window* window = State().windows.Find(State().foreground);
    return window && window->queue.get() == &me ? window->handle : nullptr;
}

static BOOL SetForegroundWindowUnguarded(HWND hwnd) {
    HWND top;
    {
        LockedWindow window(hwnd);
        Window* topLevel = TopLevelOf(window);
        if (!topLevel || topLevel == State().desktop) return FALSE;
        top = topLevel->handle;
    }
    Activate(top);
    return TRUE;
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    return platform::Guarded(FALSE, [&] { return SetForegroundWindowUnguarded(hwnd); });
}
