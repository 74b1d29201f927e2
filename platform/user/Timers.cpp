#include "user/Timers.h"

#include <algorithm>

#include "kernel/LastError.h"
#include "user/Input.h"
#include "user/MessagePump.h"
#include "user/UserState.h"

namespace platform::user {

POINT TimerCursor() {
    return LastCursorPos();
}

DWORD UntilNextTimer(const ThreadQueue& queue) {
    const DWORD now = GetTickCount();
    DWORD next = INFINITE;
    for (const Timer& timer : queue.timers) {
        auto left = static_cast<std::int32_t>(timer.due - now);
        next = std::min(next, static_cast<DWORD>(std::max(left, 0)));
    }
    return next;
}

bool IsTimerProc(const ThreadQueue& queue, HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    return std::any_of(queue.timers.begin(), queue.timers.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && t.proc == proc;
    });
}

}  // namespace platform::user

using namespace platform::user;

static UINT_PTR SetTimerUnguarded(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    if (hwnd) {
        Window* window = State().windows.Find(hwnd);
        if (!window || window->queue.get() != &me) return 0;
    }
    auto& timers = me.timers;
    auto same = [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; };
    auto found = std::find_if(timers.begin(), timers.end(), same);
    if (!hwnd && (id == 0 || found == timers.end())) {
        // A thread timer gets a fresh id unless it names one of the thread's timers.
        do id = me.nextTimerId++;
        while (id == 0 || std::any_of(timers.begin(), timers.end(), same));
        found = timers.end();
    }
    DWORD interval = std::clamp<DWORD>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    Timer timer{hwnd, id, interval, GetTickCount() + interval, proc};
    if (found != timers.end())
        *found = timer;
    else
        timers.push_back(timer);
    return id ? id : 1;
}

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return platform::Guarded(UINT_PTR{0},
                             [&] { return SetTimerUnguarded(hwnd, id, elapse, proc); });
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    ThreadQueue& me = CurrentQueue();
    std::lock_guard<std::mutex> hold(State().lock);
    auto& timers = me.timers;
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (found == timers.end()) return FALSE;
    timers.erase(found);
    return TRUE;
}
