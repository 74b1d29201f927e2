// Posting, sending and dispatching. A send to a window of the calling thread is a direct call; to
// another thread's window it queues the message there and waits, serving the messages sent to
// the waiting thread meanwhile, so two threads sending to each other never block each other.
#include <windows.h>
#include "kernel/LastError.h"
#include "user/Input.h"
#include "user/MessagePump.h"
#include "user/Timers.h"
#include "user/UserState.h"

using namespace platform::user;
using platform::FailWith;
using platform::Guarded;

namespace {

void PostLocked(ThreadQueue& queue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QueuedMessage queued;
    queued.msg = MSG{hwnd, message, wParam, lParam, GetTickCount(), LastCursorPos()};
    queue.posted.push_back(std::move(queued));
    queue.newBits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    Notify(queue);
}

}  // namespace

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded(FALSE, [&] {
        if (hwnd == nullptr) {
            ThreadQueue& me = CurrentQueue();
            std::lock_guard<std::mutex> hold(State().lock);
            PostLocked(me, nullptr, message, wParam, lParam);
            return TRUE;
        }
        LockedWindow window(hwnd);
        if (!window || !window->queue || window->queue->ended)
            return FailWith(ERROR_INVALID_WINDOW_HANDLE, FALSE);
        PostLocked(*window->queue, hwnd, message, wParam, lParam);
        return TRUE;
    });
}

BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded(FALSE, [&] {
        std::lock_guard<std::mutex> hold(State().lock);
        std::shared_ptr<ThreadQueue> queue = QueueOfThread(threadId);
        if (!queue || queue->ended) return FailWith(ERROR_INVALID_THREAD_ID, FALSE);
        PostLocked(*queue, nullptr, message, wParam, lParam);
        return TRUE;
    });
}

void WINAPI PostQuitMessage(int exitCode) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    me.quitPosted = true;
    me.quitCode = exitCode;
    me.newBits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    Notify(me);
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    enum class Route { Failed, Direct, Queued };
    std::shared_ptr<ThreadQueue> me;
    std::shared_ptr<SentMessage> sent;
    const Route route = Guarded(Route::Failed, [&] {
        me = CurrentQueueShared();
        sent = std::make_shared<SentMessage>();
        LockedWindow window(hwnd);
        if (!window || !window->queue || window->queue->ended)
            return FailWith(ERROR_INVALID_WINDOW_HANDLE, Route::Failed);
        if (window->queue == me) return Route::Direct;
        *sent = SentMessage{hwnd, message, wParam, lParam, 0, false, me};
        window->queue->incoming.push_back(sent);
        window->queue->newBits |= QS_SENDMESSAGE;
        Notify(*window->queue);
        return Route::Queued;
    });
    if (route == Route::Failed) return 0;
    if (route == Route::Direct) return CallProc(hwnd, message, wParam, lParam);
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(State().lock);
            if (sent->done) return sent->result;
        }
        if (ServeIncoming(*me)) continue;
        WaitForWork(*me, nullptr, 0, FALSE, INFINITE);
    }
}

BOOL WINAPI InSendMessage(void) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    return me.sendDepth > 0;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a callback one of the thread's timers really has is called, never a forged one.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        ThreadQueue& me = CurrentQueue();
        {
            std::lock_guard<std::mutex> hold(State().lock);
            if (!IsTimerProc(me, msg->hwnd, msg->wParam, proc)) return 0;
        }
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
