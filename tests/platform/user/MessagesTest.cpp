// Message queues: posting and filters, the quit request, WM_PAINT last, sends within and across
// threads, sends that cannot be answered, and the waits that serve sent messages.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "user/Support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

namespace {

// A worker thread with a window of its own that pumps messages until it is told to quit.
class WindowThread {
public:
    // Returns only when the worker's window and thread id are set, so the creator can use both at
    // once. The worker refers to the class object, which therefore has to outlive this one.
    explicit WindowThread(const RecordingClass& cls) {
        thread = std::thread([this, &cls] {
            threadId = GetCurrentThreadId();
            hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
            // Set last: the atomic store publishes the two plain fields written before it to the
            // thread that spins on the flag.
            ready.store(true);
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        });
        while (!ready.load()) std::this_thread::yield();
    }
    ~WindowThread() {
        // WM_QUIT makes the worker's GetMessageA return 0 and ends its loop; the join must follow,
        // since a std::thread destroyed while joinable terminates the program.
        PostThreadMessageA(threadId, WM_QUIT, 0, 0);
        thread.join();
    }
    HWND hwnd = nullptr;
    DWORD threadId = 0;

private:
    std::atomic<bool> ready{false};
    std::thread thread;
};

}  // namespace

TEST(UserMessages, PostedMessagesComeInOrderThroughTheFilters) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    usertest::PumpPending();
    for (UINT m : {WM_USER + 1, WM_USER + 2, WM_USER + 3}) PostMessageA(hwnd, m, m, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 9, 0, 0);
    MSG msg;
    // The range picks the second message although another is ahead of it, and PM_NOREMOVE leaves
    // it in place for the order check below.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    // A window handle of -1 selects only messages posted to the thread itself, with no window.
    ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 9));
    EXPECT_EQ(msg.hwnd, nullptr);
    HWND child = cls.Create(WS_CHILD, 0, 0, 5, 5, hwnd);
    HWND other = cls.Create(WS_POPUP, 0, 0, 5, 5);
    // Posted before the child's message but missing from the order below: a window filter takes in
    // the window and its children, not other top-level windows.
    PostMessageA(other, WM_USER + 5, 0, 0);
    PostMessageA(child, WM_USER + 4, 0, 0);
    std::vector<UINT> order;
    while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));
    EXPECT_TRUE(PeekMessageA(&msg, other, 0, 0, PM_REMOVE));
    DestroyWindow(other);
    DestroyWindow(hwnd);
    EXPECT_EQ(GetMessageA(&msg, hwnd, 0, 0), -1);  // a filter on a window that is gone
}

TEST(UserMessages, QuitComesAfterPostedMessagesAndEndsGetMessage) {
    // The quit request comes first here, yet it is held back until the posted messages are used
    // up, and it is reported only once.
    PostQuitMessage(3);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
    MSG msg;
    EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(UserMessages, PaintComesWhenNothingElseIsPendingAndUntilValidated) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    usertest::PumpPending();
    // The window is invalidated before the post, yet WM_PAINT comes second, since it is only
    // produced when no posted message is left.
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));  // still there
    DispatchMessageA(&msg);  // the default procedure validates
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    DestroyWindow(hwnd);
}

TEST(UserMessages, SendWithinTheThreadIsADirectCall) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    // Starts at the opposite of the expected value, so a handler that never ran would be noticed.
    BOOL inSend = TRUE;
    TheRecorder().reply = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != WM_USER) return false;
        inSend = InSendMessage();
        result = static_cast<LRESULT>(wParam) * 2;
        return true;
    };
    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 21, 0), 42);
    EXPECT_FALSE(inSend);
    DestroyWindow(hwnd);
}

TEST(UserMessages, CrossThreadSendRunsOnTheOwnerAndReturnsItsResult) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    DWORD handlerThread = 0;
    BOOL inSend = FALSE;
    TheRecorder().reply = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_USER) return false;
        handlerThread = GetCurrentThreadId();
        inSend = InSendMessage();
        result = 99;
        return true;
    };
    std::atomic<LRESULT> answer{0};
    std::atomic<bool> done{false};
    std::thread sender([&] {
        answer = SendMessageA(hwnd, WM_USER, 0, 0);
        done = true;
    });
    // This thread has to pump while the sender waits, because the handler runs only when the
    // window's owner serves its queue. Joining at once would leave both threads waiting for each
    // other.
    EXPECT_TRUE(usertest::PumpUntil([&] { return done.load(); }));
    sender.join();
    EXPECT_EQ(answer.load(), 99);
    EXPECT_EQ(handlerThread, GetCurrentThreadId());
    // True here and false in the direct call above: InSendMessage reports only sends that come
    // from another thread.
    EXPECT_TRUE(inSend);
    DestroyWindow(hwnd);
}

TEST(UserMessages, ThreadsSendingToEachOtherDoNotBlock) {
    RecordingClass cls;
    HWND mine = cls.Create(WS_POPUP, 0, 0, 10, 10);
    // Declared after the class, so the worker is joined and its window gone before the class
    // object is destroyed.
    WindowThread worker(cls);
    TheRecorder().reply = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message == WM_USER && hwnd == worker.hwnd) {
            // Runs on the worker while the main thread is blocked in its own SendMessageA, which
            // has to serve this call for either to go on.
            result = SendMessageA(mine, WM_USER + 1, 0, 0) + 1;  // back to the waiting sender
            return true;
        }
        if (message == WM_USER + 1) {
            result = 10;
            return true;
        }
        return false;
    };
    // The nested send answers 10 and the worker adds 1.
    EXPECT_EQ(SendMessageA(worker.hwnd, WM_USER, 0, 0), 11);
    DestroyWindow(mine);
}

TEST(UserMessages, SendWaitingForAWindowThatIsDestroyedReturnsZero) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    // Starts at -1 so that the 0 checked at the end can only come from the send.
    std::atomic<LRESULT> answer{-1};
    std::thread sender([&] { answer = SendMessageA(hwnd, WM_USER, 0, 0); });
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) std::this_thread::yield();
    // The loop above has seen the send arrive but has not served it, so the window goes while its
    // sender still waits. The sender must be released with 0, without the handler ever seeing the
    // message.
    DestroyWindow(hwnd);
    sender.join();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_TRUE(TheRecorder().Of(WM_USER).empty());
}

TEST(UserMessages, WindowsEndWithTheirThread) {
    RecordingClass cls;
    HWND orphan = nullptr;
    // The thread ends without destroying its window, and the join makes sure that it has ended
    // before the checks.
    std::thread([&] { orphan = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10); }).join();
    EXPECT_NE(orphan, nullptr);
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_EQ(SendMessageA(orphan, WM_USER, 0, 0), 0);
    // A class cannot be unregistered while windows of it exist, so success confirms that the
    // orphan is really gone.
    EXPECT_TRUE(UnregisterClassA(cls.Name(), nullptr));
}

TEST(UserMessages, PostThreadMessageReachesAThreadWithAQueue) {
    std::atomic<DWORD> id{0};
    std::atomic<UINT> got{0};
    std::thread worker([&] {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
        // Published only after the queue exists: the main thread posts as soon as it sees the id,
        // and posting to a thread without a queue fails.
        id = GetCurrentThreadId();
        GetMessageA(&msg, nullptr, 0, 0);
        got = msg.message;
    });
    while (!id.load()) std::this_thread::yield();
    EXPECT_TRUE(PostThreadMessageA(id, WM_APP, 0, 0));
    worker.join();
    EXPECT_EQ(got.load(), static_cast<UINT>(WM_APP));
    EXPECT_FALSE(PostThreadMessageA(id, WM_APP, 0, 0));  // its queue ended with it
}

TEST(UserMessages, MsgWaitReportsHandlesMessagesAndTimeOuts) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    MSG msg;
    // A leftover message would satisfy QS_ALLINPUT and end the first wait before its time-out.
    usertest::PumpPending();
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_SENDMESSAGE), WAIT_TIMEOUT)
        << "a posted message is not in the mask";
    // With one handle, WAIT_OBJECT_0 + 1 is the value that stands for messages and not for a
    // handle.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
    // Takes the posted message out, so that the endless wait below can only be ended by the event.
    usertest::PumpPending();
    std::thread setter([&] { SetEvent(event); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(event);
    (void)msg;
}

TEST(UserMessages, MsgWaitServesMessagesSentMeanwhile) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    // Nobody signals this event, so only the sent message can end the wait before its time-out.
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<LRESULT> answer{0};
    TheRecorder().reply = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        result = 5;
        return message == WM_USER;
    };
    std::thread sender([&] { answer = SendMessageA(hwnd, WM_USER, 0, 0); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 5000, QS_SENDMESSAGE), WAIT_OBJECT_0 + 1);
    // No pump stands between the wait and this join, so the sender gets its answer only if the
    // wait itself served the message.
    sender.join();
    EXPECT_EQ(answer.load(), 5);
    CloseHandle(never);
    DestroyWindow(hwnd);
}

TEST(UserMessages, WaitMessageReturnsWhenAnotherThreadPosts) {
    usertest::PumpPending();
    DWORD me = GetCurrentThreadId();
    std::thread poster([&] {
        Sleep(20);
        PostThreadMessageA(me, WM_USER, 0, 0);
    });
    // WaitMessage only reports that something has arrived; the message stays queued for the peek
    // below.
    EXPECT_TRUE(WaitMessage());
    poster.join();
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
}

namespace {

// A timer callback is a plain function that can capture nothing, so its count has to live outside
// the test.
std::atomic<int> timerCalls{0};

VOID CALLBACK CountingTimer(HWND, UINT, UINT_PTR, DWORD) {
    ++timerCalls;
}

}  // namespace

TEST(UserTimers, WindowTimersComeAgainUntilKilled) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    // A timer that belongs to a window keeps the id it was given, and WM_TIMER brings that id back
    // in wParam.
    EXPECT_EQ(SetTimer(hwnd, 7, 10, nullptr), 7u);
    EXPECT_TRUE(usertest::PumpUntil([] { return TheRecorder().Of(WM_TIMER).size() >= 2; }));
    EXPECT_EQ(TheRecorder().Of(WM_TIMER).front().wParam, 7u);
    EXPECT_TRUE(KillTimer(hwnd, 7));
    EXPECT_FALSE(KillTimer(hwnd, 7));
    // A timer message that was already due is taken in before the count is read, so it cannot pass
    // for one sent after the kill.
    usertest::PumpPending();
    std::size_t seen = TheRecorder().Of(WM_TIMER).size();
    // Three periods of 10 ms, enough for a timer that is still alive to show itself.
    Sleep(30);
    usertest::PumpPending();
    EXPECT_EQ(TheRecorder().Of(WM_TIMER).size(), seen);
    SetTimer(hwnd, 8, 10, nullptr);
    DestroyWindow(hwnd);  // its timers go with it
    Sleep(20);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST(UserTimers, ThreadTimerCallbacksRunThroughDispatch) {
    timerCalls = 0;
    // Without a window the requested id is not used; the system picks a nonzero one, which
    // KillTimer needs later.
    UINT_PTR id = SetTimer(nullptr, 0, 10, CountingTimer);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(usertest::PumpUntil([] { return timerCalls.load() >= 2; }));
    KillTimer(nullptr, id);
    MSG forged{nullptr, WM_TIMER, 99, reinterpret_cast<LPARAM>(CountingTimer), 0, {}};
    int before = timerCalls.load();
    DispatchMessageA(&forged);  // no such timer: the callback is not called
    EXPECT_EQ(timerCalls.load(), before);
}

TEST(UserTimers, GetMessageWaitsForTheNextTimer) {
    // No callback and nothing posted: the timer alone has to end the wait, and its id comes back
    // in wParam.
    UINT_PTR id = SetTimer(nullptr, 0, 15, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, id);
    KillTimer(nullptr, id);
}
