// Timers of a thread's queue; with the USER lock held.
#ifndef NIMBOLUX_PLATFORM_USER_TIMERS_H
#define NIMBOLUX_PLATFORM_USER_TIMERS_H

#include <windows.h>

#include "user/ThreadQueue.h"

namespace platform::user {

// Milliseconds until the queue's next timer is due: 0 when one is due, INFINITE when none.
DWORD UntilNextTimer(const ThreadQueue& queue);
// The first due timer `accepts` takes, as its WM_TIMER; `remove` starts its next interval.
template <typename Accepts>
bool TakeDueTimer(ThreadQueue& queue, const Accepts& accepts, bool remove, MSG* out);
// Whether a WM_TIMER's callback is one this thread's timers really have.
bool IsTimerProc(const ThreadQueue& queue, HWND hwnd, UINT_PTR id, TIMERPROC proc);

POINT TimerCursor();

template <typename Accepts>
bool TakeDueTimer(ThreadQueue& queue, const Accepts& accepts, bool remove, MSG* out) {
    const DWORD now = GetTickCount();
    for (Timer& timer : queue.timers) {
        if (static_cast<std::int32_t>(now - timer.due) < 0) continue;
        MSG msg{timer.hwnd, WM_TIMER,     timer.id, reinterpret_cast<LPARAM>(timer.proc),
                now,        TimerCursor()};
        if (!accepts(msg)) continue;
        *out = msg;
        if (remove) {
            timer.due = now + timer.interval;
            queue.lastMessage = msg;
        }
        return true;
    }
    return false;
}

}  // namespace platform::user

#endif
