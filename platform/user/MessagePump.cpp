#include "user/MessagePump.h"

#include <algorithm>
#include <vector>

#include "kernel/Deadline.h"
#include "user/BackendAccess.h"
#include "user/Input.h"
#include "user/LifecycleHooks.h"
#include "user/Present.h"
#include "user/UserState.h"
#include "user/WindowUnlink.h"

namespace platform::user {

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ThreadQueue& me = CurrentQueue();
    WNDPROC proc;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window || window->queue.get() != &me) return 0;
        proc = window->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

namespace {

// Answers the sender even when the handler never returns normally (its thread is terminated).
struct SendReply {
    ThreadQueue& me;
    std::shared_ptr<SentMessage> sent;
    LRESULT result = 0;
    ~SendReply() {
        std::lock_guard<std::mutex> hold(State().lock);
        --me.sendDepth;
        CompleteSend(*sent, result);
    }
};

}  // namespace

bool ServeIncoming(ThreadQueue& me) {
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard<std::mutex> hold(State().lock);
            if (me.incoming.empty()) return any;
            sent = me.incoming.front();
            me.incoming.pop_front();
            ++me.sendDepth;
        }
        any = true;
        SendReply reply{me, sent};
        reply.result = CallProc(sent->hwnd, sent->message, sent->wParam, sent->lParam);
    }
}

// A thread with top-level windows takes the role when the thread that had it has ended.
bool IsGuiThread(ThreadQueue& me) {
    std::lock_guard<std::mutex> hold(State().lock);
    if (!State().guiQueue)
        for (Window* window : me.windows)
            if (!window->IsChild()) ClaimGuiThread(me);
    return State().guiQueue == &me;
}

void ClaimGuiThread(ThreadQueue& me) {
    if (State().guiQueue) return;
    State().guiQueue = &me;
    SetGuiThread(std::this_thread::get_id());
}

namespace {

thread_local bool pumping = false;

// A pump may run inside another (a window procedure called from it waits for a thread and
// pumps meanwhile): the inner one must leave the outer one's flag as it found it.
struct Pumping {
    bool outer = pumping;
    Pumping() { pumping = true; }
    ~Pumping() { pumping = outer; }
};

void Deliver(const std::vector<InputEvent>& events) {
    Pumping inside;
    ProcessInputEvents(events);
    for (const InputEvent& event : events)
        if (event.kind == InputKind::DisplayLost) LifecycleDisplayLost(event.text);
}

}  // namespace

bool InsidePump() {
    return pumping;
}

void PumpBackendOnce(ThreadQueue& me) {
    (void)me;
    std::vector<InputEvent> events;
    if (WaitForBackendInput(0, events)) Deliver(events);
    PresentIfDue();
    Pumping inside;
    LifecyclePumped();
}

DWORD WaitForWork(ThreadQueue& me, const HANDLE* handles, DWORD count, BOOL waitAll,
                  DWORD timeoutMs) {
    if (!IsGuiThread(me)) return WaitForHandles(handles, count, waitAll, timeoutMs, &me.wake);
    // The GUI thread waits in slices: in the backend when there are no handles (input and the
    // queue's wake-up both end that wait), else on the handles, looking at input in between.
    const Deadline deadline(timeoutMs);
    std::vector<InputEvent> events;
    for (;;) {
        PumpBackendOnce(me);
        if (count > 0) {
            DWORD r = WaitForHandles(handles, count, waitAll, 0, &me.wake);
            if (r != WAIT_TIMEOUT) return r;
        } else if (me.wake.IsSet()) {
            me.wake.Reset();
            return WAIT_OBJECT_0;
        }
        const DWORD left = deadline.LeftMs();
        if (left == 0) return WAIT_TIMEOUT;
        const DWORD slice = std::min(UntilNextPresent(), left);
        if (count > 0) {
            DWORD r = WaitForHandles(handles, count, waitAll, std::min<DWORD>(slice, 10), &me.wake);
            if (r != WAIT_TIMEOUT) return r;
        } else {
            events.clear();
            if (WaitForBackendInput(PollTimeout(slice), events)) Deliver(events);
        }
    }
}

}  // namespace platform::user
