// Reading and changing a window's attributes: rectangles, relations, window longs and text.
// All of these are safe from any thread.
#include <strings.h>
#include <unistd.h>

#include <windows.h>

#include "kernel/LastError.h"
#include "user/ForeignWindows.h"
#include "user/UserState.h"
#include "user/WindowClasses.h"
#include "user/WindowFrame.h"
#include "user/WindowGeometry.h"

using namespace platform::user;

namespace {

LONG_PTR WindowValue(HWND hwnd, int index, const LONG_PTR* newValue) {
    LockedWindow window(hwnd);
    if (!window || window == State().desktop) return 0;
    LONG_PTR old = 0;
    auto field = [&](auto& member) {
        old = (LONG_PTR)member;
        if (newValue) member = (std::remove_reference_t<decltype(member)>)(*newValue);
    };
    switch (index) {
        case GWL_WNDPROC:
            field(window->proc);
            break;
        case GWL_USERDATA:
            field(window->userData);
            break;
        case GWL_ID:
            field(window->id);
            break;
        case GWL_STYLE:
            field(window->style);
            break;
        case GWL_EXSTYLE:
            field(window->exStyle);
            break;
        case GWL_HINSTANCE:
            field(window->instance);
            break;
        case GWL_HWNDPARENT:
            old = reinterpret_cast<LONG_PTR>(window->parent  ? window->parent->handle
                                             : window->owner ? window->owner->handle
                                                             : nullptr);
            break;
        default:
            if (!ExtraValue(window->extra, index, &old, false)) return 0;
            if (newValue) ExtraValue(window->extra, index, const_cast<LONG_PTR*>(newValue), true);
            break;
    }
    return old;
}

}  // namespace

BOOL WINAPI IsWindow(HWND hwnd) {
    return LockedWindow(hwnd, LockedWindow::kSilent) != nullptr;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    std::lock_guard<std::mutex> hold(State().lock);
    std::shared_ptr<WindowClass> cls;
    if (className) {
        cls = FindClass(className);
        if (!cls) return platform::FailWith(ERROR_CANNOT_FIND_WND_CLASS, HWND{});
    }
    const std::vector<Window*>& tops = State().topLevels;
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        if (*top == State().desktop || (cls && (*top)->cls != cls)) continue;
        if (windowName && strcasecmp((*top)->text.c_str(), windowName) != 0) continue;
        return (*top)->handle;
    }
    return nullptr;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    LockedWindow window(hwnd);
    return window && IsShown(window);
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    LockedWindow found(hwnd, LockedWindow::kSilent);
    for (Window* window = found; window && window->IsChild(); window = window->parent)
        if (window->parent->handle == parent) return TRUE;
    return FALSE;
}

// A window disabled while it has the focus loses it with WM_KILLFOCUS (on its own thread; from
// another thread the focus is only forgotten).
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    bool loseFocus = false;
    {
        LockedWindow window(hwnd);
        if (!window) return FALSE;
        wasDisabled = (window->style & WS_DISABLED) != 0;
        if (wasDisabled == !enable) return wasDisabled;
        if (enable)
            window->style &= ~WS_DISABLED;
        else
            window->style |= WS_DISABLED;
        if (!enable && window->queue && window->queue->focus == hwnd) {
            if (window->queue.get() == CurrentQueueIfAny())
                loseFocus = true;
            else
                window->queue->focus = nullptr;
        }
        if (!enable && State().capture == hwnd) State().capture = nullptr;
    }
    if (loseFocus) SetFocus(nullptr);
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    LockedWindow window(hwnd);
    return window && !(window->style & WS_DISABLED);
}

// Windows have no non-client area of their own here (a window manager frames top-level
// windows outside them, WindowFrame.h), so the client area is the whole of what we draw.
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    RefreshForeignWindow(hwnd);
    LockedWindow window(hwnd);
    if (!window || !rect) return FALSE;
    *rect = RECT{0, 0, window->Width(), window->Height()};
    return TRUE;
}

// With the window manager's frame, if one frames the window.
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    RefreshForeignWindow(hwnd);
    const RECT frame = FrameOf(hwnd);
    LockedWindow window(hwnd);
    if (!window || !rect) return FALSE;
    POINT origin = ClientOriginOnScreen(window);
    *rect =
        RECT{origin.x - frame.left, origin.y - frame.top, origin.x + window->Width() + frame.right,
             origin.y + window->Height() + frame.bottom};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    RefreshForeignWindow(hwnd);
    LockedWindow window(hwnd);
    if (!window || !point) return FALSE;
    POINT origin = ClientOriginOnScreen(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    LockedWindow window(hwnd);
    if (!window || !point) return FALSE;
    POINT origin = ClientOriginOnScreen(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// The parent of a child window, the owner of an owned popup, else NULL.
HWND WINAPI GetParent(HWND hwnd) {
    LockedWindow window(hwnd);
    if (!window) return nullptr;
    if (window->IsChild()) return window->parent->handle;
    if ((window->style & WS_POPUP) && window->owner) return window->owner->handle;
    return nullptr;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    LockedWindow window(hwnd);
    if (!window || !window->queue) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return window->queue->threadId;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    return WindowValue(hwnd, index, nullptr);
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return WindowValue(hwnd, index, &value);
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    return WindowValue(hwnd, index, nullptr);
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    LONG_PTR wide = value;
    return WindowValue(hwnd, index, &wide);
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    if (!text || maxCount <= 0) return 0;
    text[0] = '\0';
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
