// Keyboard focus (per thread, as in Win32), mouse capture and the key state.
#include <windows.h>

#include "kernel/LastError.h"
#include "user/Activation.h"
#include "user/Input.h"
#include "user/KeyState.h"
#include "user/UserState.h"
#include "user/WindowClasses.h"
#include "user/WindowGeometry.h"

using namespace platform::user;

// Focus given to a window of another top-level window activates that one first, so the window
// that loses the activation (a dialog, say) still sees its focused control and can keep it.
static HWND SetFocusUnguarded(HWND hwnd) {
    ThreadQueue& me = CurrentQueue();
    HWND previous;
    HWND activate = nullptr;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        if (hwnd) {
            Window* window = State().windows.Find(hwnd);
            if (!window || window->queue.get() != &me || (window->style & WS_DISABLED))
                return nullptr;
            while (window->IsChild()) window = window->parent;
            if (window->handle != State().foreground && window != State().desktop)
                activate = window->handle;
        }
        previous = State().windows.Find(me.focus) ? me.focus : nullptr;
        if (previous == hwnd) return previous;
    }
    // The caller hears of the focus it replaced, even if activating moved it on the way.
    const HWND before = previous;
    if (activate) {
        Activate(activate);
        std::lock_guard<std::mutex> hold(State().lock);
        if (!State().windows.Find(hwnd)) return nullptr;
        previous = State().windows.Find(me.focus) ? me.focus : nullptr;
        if (previous == hwnd) return before;
    }
    if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    {
        std::lock_guard<std::mutex> hold(State().lock);
        if (hwnd && !State().windows.Find(hwnd)) hwnd = nullptr;
        me.focus = hwnd;
    }
    if (hwnd) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return before;
}

HWND WINAPI SetFocus(HWND hwnd) {
    return platform::Guarded(HWND{}, [&] { return SetFocusUnguarded(hwnd); });
}

HWND WINAPI GetFocus(void) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    return State().windows.Find(me.focus) ? me.focus : nullptr;
}

HWND WINAPI SetCapture(HWND hwnd) {
    ThreadQueue& me = CurrentQueue();
    HWND previous;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        Window* window = State().windows.Find(hwnd);
        if (!window || window->queue.get() != &me) return nullptr;
        previous = State().windows.Find(State().capture) ? State().capture : nullptr;
        State().capture = hwnd;
    }
    if (previous && previous != hwnd)
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    HWND previous;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        previous = State().windows.Find(State().capture) ? State().capture : nullptr;
        State().capture = nullptr;
    }
    if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    Window* window = State().windows.Find(State().capture);
    return window && window->queue.get() == &me ? window->handle : nullptr;
}

SHORT WINAPI GetKeyState(int virtualKey) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    BYTE state = me.keyState[virtualKey & 0xFF];
    return static_cast<SHORT>(((state & kKeyDown) ? kKeyStateDown : 0) | (state & kKeyToggled));
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    std::lock_guard<std::mutex> hold(State().lock);
    BYTE state = AsyncKeyState()[virtualKey & 0xFF];
    return (state & kKeyDown) ? kKeyStateDown : 0;
}

UINT WINAPI GetDoubleClickTime(void) {
    return 500;
}
