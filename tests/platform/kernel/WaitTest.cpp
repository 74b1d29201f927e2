// Waits: events with manual and auto reset, waiting for any or all of several objects,
// time-outs, bogus handles, and the WakeSignal the message queues wake their threads with.
#include "kernel/Waitable.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Events closed at the end of the test.
struct Events {
    explicit Events(std::initializer_list<std::pair<bool, bool>> kinds) {  // {manual, set}
        for (auto [manual, set] : kinds)
            handles.push_back(CreateEventA(nullptr, manual, set, nullptr));
    }
    ~Events() {
        for (HANDLE h : handles) CloseHandle(h);
    }
    HANDLE operator[](std::size_t i) const { return handles[i]; }
    std::vector<HANDLE> handles;
};

constexpr DWORD kSignalled = WAIT_OBJECT_0;
constexpr DWORD kTimeout = WAIT_TIMEOUT;

TEST(KernelWait, ManualResetEventStaysSignalledUntilReset) {
    Events e{{true, false}};
    EXPECT_EQ(WaitForSingleObject(e[0], 0), kTimeout);
    EXPECT_TRUE(SetEvent(e[0]));
    EXPECT_EQ(WaitForSingleObject(e[0], 0), kSignalled);
    EXPECT_EQ(WaitForSingleObject(e[0], 0), kSignalled);
    EXPECT_TRUE(ResetEvent(e[0]));
    EXPECT_EQ(WaitForSingleObject(e[0], 0), kTimeout);
}

TEST(KernelWait, AutoResetEventLetsOneWaitThrough) {
    Events e{{false, true}};
    EXPECT_EQ(WaitForSingleObject(e[0], 0), kSignalled);
    EXPECT_EQ(WaitForSingleObject(e[0], 0), kTimeout);

    std::atomic<int> released{0};
    auto waiter = [&] {
        if (WaitForSingleObject(e[0], 2000) == kSignalled) ++released;
    };
    std::thread a(waiter), b(waiter);
    std::this_thread::sleep_for(milliseconds(30));
    SetEvent(e[0]);
    for (int i = 0; i < 200 && released == 0; ++i) std::this_thread::sleep_for(milliseconds(5));
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(released.load(), 1);
    SetEvent(e[0]);
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
}

TEST(KernelWait, SetEventWakesASleepingWaiter) {
    Events e{{true, false}};
    auto start = steady_clock::now();
    std::thread setter([&] {
        std::this_thread::sleep_for(milliseconds(30));
        SetEvent(e[0]);
    });
    EXPECT_EQ(WaitForSingleObject(e[0], 5000), kSignalled);
    EXPECT_LT(steady_clock::now() - start, milliseconds(2000));
    setter.join();
}

TEST(KernelWait, TimeOutIsNotCutShort) {
    Events e{{true, false}};
    auto start = steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(e[0], 40), kTimeout);
    EXPECT_GE(steady_clock::now() - start, milliseconds(40));
}

TEST(KernelWait, AnyGivesTheFirstSignalledAndAllNeedsEveryOne) {
    Events e{{true, false}, {false, true}, {true, true}};
    EXPECT_EQ(WaitForMultipleObjects(3, e.handles.data(), FALSE, 0), kSignalled + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, e.handles.data(), FALSE, 0), kSignalled + 2);

    SetEvent(e[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, e.handles.data(), TRUE, 20), kTimeout);
    // A wait for all that did not succeed consumes nothing.
    EXPECT_EQ(WaitForSingleObject(e[1], 0), kSignalled);
    SetEvent(e[1]);
    SetEvent(e[0]);
    EXPECT_EQ(WaitForMultipleObjects(3, e.handles.data(), TRUE, 0), kSignalled);
    EXPECT_EQ(WaitForSingleObject(e[1], 0), kTimeout);  // auto reset consumed by the wait
}

TEST(KernelWait, BadHandlesAndArgumentsFail) {
    int local = 0;
    const HANDLE bogus[] = {nullptr, reinterpret_cast<HANDLE>(0x1234), INVALID_HANDLE_VALUE,
                            GetCurrentThread(), &local};
    for (HANDLE handle : bogus) {
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(SetEvent(handle));
        EXPECT_FALSE(ResetEvent(handle));
    }
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(&local));

    Events e{{true, true}};
    HANDLE twice[] = {e[0], e[0]};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), kSignalled);
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "named"), nullptr);
}

TEST(KernelWakeSignal, NotifyFromAnotherThreadWakesTheWaiter) {
    Events e{{true, false}};
    platform::WakeSignal signal;
    std::thread notifier([&] {
        std::this_thread::sleep_for(milliseconds(30));
        signal.Notify();
    });
    EXPECT_EQ(platform::WaitForHandles(e.handles.data(), 1, FALSE, 5000, &signal), kSignalled + 1);
    EXPECT_FALSE(signal.IsSet());  // the wait took it
    notifier.join();
}

TEST(KernelWakeSignal, ANotificationBeforeTheWaitIsNotLost) {
    platform::WakeSignal signal;
    signal.Notify();
    EXPECT_TRUE(signal.IsSet());
    EXPECT_EQ(platform::WaitForHandles(nullptr, 0, FALSE, 5000, &signal), kSignalled);
    EXPECT_EQ(platform::WaitForHandles(nullptr, 0, FALSE, 10, &signal), kTimeout);
    signal.Notify();
    signal.Reset();
    EXPECT_EQ(platform::WaitForHandles(nullptr, 0, FALSE, 0, &signal), kTimeout);
}

TEST(KernelWakeSignal, HandlesComeBeforeTheSignal) {
    Events e{{true, false}, {true, true}};
    platform::WakeSignal signal;
    signal.Notify();
    EXPECT_EQ(platform::WaitForHandles(e.handles.data(), 2, FALSE, 0, &signal), kSignalled + 1);
    EXPECT_TRUE(signal.IsSet());
    EXPECT_EQ(platform::WaitForHandles(e.handles.data(), 1, FALSE, 0, &signal), kSignalled + 1);
    EXPECT_EQ(platform::WaitForHandles(e.handles.data(), 1, FALSE, 0, nullptr), kTimeout);
}

TEST(KernelWakeSignal, AThreadEndingWakesAWaitThatAlsoWatchesTheSignal) {
    platform::WakeSignal signal;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(30);
            return 0;
        },
        nullptr, 0, nullptr);
    EXPECT_EQ(platform::WaitForHandles(&thread, 1, FALSE, 5000, &signal), kSignalled);
    CloseHandle(thread);
}

}  // namespace

namespace {

void CountCall(void* counter) {
    ++*static_cast<std::atomic<int>*>(counter);
}

TEST(KernelHandleWatch, CallsBackWhileItLivesWhenAHandleIsSignalled) {
    Events e{{false, false}};
    std::atomic<int> calls{0};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(30);
            return 0;
        },
        nullptr, 0, nullptr);
    HANDLE watched[] = {e[0], thread, reinterpret_cast<HANDLE>(0x1234)};
    {
        platform::HandleWatch watch(watched, 3, CountCall, &calls);
        std::thread([&] { SetEvent(e[0]); }).join();
        EXPECT_EQ(calls.load(), 1);
        for (int i = 0; i < 500 && calls < 2; ++i) Sleep(5);
        EXPECT_EQ(calls.load(), 2);  // the thread's end
        EXPECT_EQ(platform::WaitForHandles(watched, 2, FALSE, 0, nullptr), kSignalled);
    }
    SetEvent(e[0]);
    EXPECT_EQ(calls.load(), 2);
    CloseHandle(thread);
}

}  // namespace
