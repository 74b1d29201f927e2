// Taking messages from the calling thread's queue, in Win32's order: messages sent by other
// threads (handled on the spot), posted messages, input, the quit request, then WM_PAINT for a
// window with a non-empty update region, which stays until the window is validated, and last
// WM_TIMER for a due timer.
#include <windows.h>

#include <algorithm>

#include "kernel/Deadline.h"
#include "kernel/LastError.h"
#include "user/KeyState.h"
#include "user/MessagePump.h"
#include "user/Timers.h"
#include "user/UserState.h"
#include "user/WindowGeometry.h"

using namespace platform::user;

namespace {

struct Filter {
    HWND hwnd;
    UINT min;
    UINT max;

    bool Accepts(const MSG& msg) const {
        if (hwnd == reinterpret_cast<HWND>(-1)) {
            if (msg.hwnd != nullptr) return false;
        } else if (hwnd && !IsOrDescendsFrom(msg.hwnd)) {
            return false;
        }
        return AcceptsMessage(msg.message);
    }
    // A window filter takes the window's own messages and those of its children.
    bool IsOrDescendsFrom(HWND target) const {
        if (target == hwnd) return true;
        Window* window = State().windows.Find(target);
        for (; window && window->IsChild(); window = window->parent)
            if (window->parent->handle == hwnd) return true;
        return false;
    }
    bool AcceptsMessage(UINT message) const {
        return (min == 0 && max == 0) || (message >= min && message <= max);
    }
};

void NoteKeyState(ThreadQueue& me, const QueuedMessage& queued) {
    const MSG& msg = queued.msg;
    auto press = [&](int vk, bool down) { PressKey(me.keyState[vk & 0xFF], down); };
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            press(static_cast<int>(msg.wParam), true);
            me.lastKeyText = queued.text;
            me.lastKeyMessage = msg;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            press(static_cast<int>(msg.wParam), false);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            press(VK_LBUTTON, true);
            break;
        case WM_LBUTTONUP:
            press(VK_LBUTTON, false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            press(VK_RBUTTON, true);
            break;
        case WM_RBUTTONUP:
            press(VK_RBUTTON, false);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            press(VK_MBUTTON, true);
            break;
        case WM_MBUTTONUP:
            press(VK_MBUTTON, false);
            break;
        default:
            break;
    }
}

// Keys typed ahead go to the window that has the focus when they are taken, as on Win32: a Tab
// that moves the focus sends the keys after it to the new focus, not to where the focus was
// when they were typed. The focus must lie in the same top-level window.
void AimAtFocus(ThreadQueue& me, MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == me.focus) return;
    Window* focus = State().windows.Find(me.focus);
    Window* target = State().windows.Find(msg.hwnd);
    if (focus && target && focus->queue.get() == &me && TopLevelOf(focus) == TopLevelOf(target))
        msg.hwnd = focus->handle;
}

bool TakeFrom(ThreadQueue& me, std::deque<QueuedMessage>& list, const Filter& filter, bool remove,
              bool isInput, MSG* out) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (isInput) AimAtFocus(me, it->msg);
        if (!filter.Accepts(it->msg)) continue;
        *out = it->msg;
        if (remove) {
            if (isInput) NoteKeyState(me, *it);
            me.lastMessage = it->msg;
            list.erase(it);
        }
        return true;
    }
    return false;
}

Window* WindowToPaint(ThreadQueue& me, const Filter& filter) {
    if (!filter.AcceptsMessage(WM_PAINT) || filter.hwnd == reinterpret_cast<HWND>(-1))
        return nullptr;
    for (Window* window : me.windows) {
        if (filter.hwnd && !filter.IsOrDescendsFrom(window->handle)) continue;
        if (window->state != WindowState::Destroying && !IsRectEmpty(&window->update) &&
            IsShown(window))
            return window;
    }
    return nullptr;
}

// 1: a message, 0: none, -1: a bad window filter.
int Retrieve(MSG* out, HWND hwnd, UINT min, UINT max, UINT flags, bool wait) {
    ThreadQueue& me = CurrentQueue();
    const Filter filter{hwnd, min, max};
    const bool remove = (flags & PM_REMOVE) != 0;
    const bool gui = IsGuiThread(me);
    for (;;) {
        ServeIncoming(me);
        if (gui) PumpBackendOnce(me);
        DWORD untilTimer;
        {
            std::lock_guard<std::mutex> hold(State().lock);
            if (hwnd && hwnd != reinterpret_cast<HWND>(-1)) {
                Window* window = State().windows.Find(hwnd);
                if (!window || window->queue.get() != &me) return -1;
            }
            me.newBits = 0;
            if (me.incoming.empty()) {
                if (TakeFrom(me, me.posted, filter, remove, false, out)) return 1;
                if (TakeFrom(me, me.input, filter, remove, true, out)) return 1;
                if (me.quitPosted) {
                    *out = MSG{nullptr, WM_QUIT,        static_cast<WPARAM>(me.quitCode),
                               0,       GetTickCount(), {}};
                    if (remove) me.quitPosted = false;
                    return 1;
                }
                if (Window* window = WindowToPaint(me, filter)) {
                    *out = MSG{window->handle, WM_PAINT, 0, 0, GetTickCount(), {}};
                    return 1;
                }
                if (filter.AcceptsMessage(WM_TIMER) &&
                    TakeDueTimer(
                        me, [&](const MSG& m) { return filter.Accepts(m); }, remove, out))
                    return 1;
                if (!wait) return 0;
            }
            untilTimer = UntilNextTimer(me);
        }
        if (wait) WaitForWork(me, nullptr, 0, FALSE, untilTimer);
    }
}

}  // namespace

static BOOL GetMessageAUnguarded(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return -1;
    int got = Retrieve(msg, hwnd, filterMin, filterMax, PM_REMOVE, true);
    if (got < 0) return -1;
    return msg->message != WM_QUIT;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    return platform::Guarded(BOOL{-1},
                             [&] { return GetMessageAUnguarded(msg, hwnd, filterMin, filterMax); });
}

static BOOL PeekMessageAUnguarded(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax,
                                  UINT removeFlags) {
    if (!msg) return FALSE;
    return Retrieve(msg, hwnd, filterMin, filterMax, removeFlags, false) > 0;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    return platform::Guarded(
        FALSE, [&] { return PeekMessageAUnguarded(msg, hwnd, filterMin, filterMax, removeFlags); });
}

static BOOL WaitMessageUnguarded(void) {
    ThreadQueue& me = CurrentQueue();
    for (;;) {
        ServeIncoming(me);
        DWORD untilTimer;
        {
            std::lock_guard<std::mutex> hold(State().lock);
            untilTimer = UntilNextTimer(me);
            if ((me.newBits & QS_ALLEVENTS) || untilTimer == 0) return TRUE;
        }
        WaitForWork(me, nullptr, 0, FALSE, untilTimer);
    }
}

BOOL WINAPI WaitMessage(void) {
    return platform::Guarded(FALSE, [&] { return WaitMessageUnguarded(); });
}

static DWORD MsgWaitForMultipleObjectsUnguarded(DWORD count, const HANDLE* handles, BOOL waitAll,
                                                DWORD milliseconds, DWORD wakeMask) {
    ThreadQueue& me = CurrentQueue();
    const platform::Deadline deadline(milliseconds);
    for (;;) {
        if (count > 0) {
            DWORD now = platform::WaitForHandles(handles, count, waitAll, 0, nullptr);
            if (now != WAIT_TIMEOUT) return now;
        }
        if (ServeIncoming(me) && (wakeMask & QS_SENDMESSAGE)) return WAIT_OBJECT_0 + count;
        DWORD untilTimer = INFINITE;
        {
            std::lock_guard<std::mutex> hold(State().lock);
            if (me.newBits & wakeMask & ~QS_SENDMESSAGE) return WAIT_OBJECT_0 + count;
            if (wakeMask & QS_TIMER) untilTimer = UntilNextTimer(me);
            if (untilTimer == 0) return WAIT_OBJECT_0 + count;
        }
        const DWORD left = deadline.LeftMs();
        if (left == 0) return WAIT_TIMEOUT;
        DWORD woke = WaitForWork(me, handles, count, waitAll, std::min(left, untilTimer));
        if (woke == WAIT_FAILED || woke < WAIT_OBJECT_0 + count) return woke;
    }
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                       DWORD milliseconds, DWORD wakeMask) {
    return platform::Guarded(DWORD{WAIT_FAILED}, [&] {
        return MsgWaitForMultipleObjectsUnguarded(count, handles, waitAll, milliseconds, wakeMask);
    });
}

DWORD WINAPI GetQueueStatus(UINT flags) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    DWORD current = 0;
    if (!me.posted.empty() || me.quitPosted) current |= QS_POSTMESSAGE;
    for (const QueuedMessage& queued : me.input)
        current |= queued.msg.message == WM_MOUSEMOVE    ? QS_MOUSEMOVE
                   : queued.msg.message >= WM_MOUSEFIRST ? QS_MOUSEBUTTON
                                                         : QS_KEY;
    if (!me.incoming.empty()) current |= QS_SENDMESSAGE;
    for (Window* window : me.windows)
        if (!IsRectEmpty(&window->update)) current |= QS_PAINT;
    DWORD fresh = me.newBits & flags;
    me.newBits &= ~flags;
    return static_cast<DWORD>(MAKELONG(fresh, current & flags));
}

LONG WINAPI GetMessageTime(void) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    return static_cast<LONG>(me.lastMessage.time);
}

DWORD WINAPI GetMessagePos(void) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    return static_cast<DWORD>(MAKELONG(me.lastMessage.pt.x, me.lastMessage.pt.y));
}
