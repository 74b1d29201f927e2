// Waiting for input on a real X server: time-outs, and Wake() from another thread or beforehand.
#include "backend/x11/test_display.h"

#include <chrono>
#include <thread>

namespace platform::testing {
namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

using X11Wait = X11Test;

TEST_F(X11Wait, WakeFromAnotherThreadEndsTheWait) {
    std::vector<InputEvent> events;
    const auto start = Clock::now();
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        backend->Wake();
    });
    const bool any = backend->WaitForInput(20000, events);
    waker.join();
    EXPECT_FALSE(any);
    EXPECT_LT(MillisecondsSince(start), 10000);
}

TEST_F(X11Wait, WakeBeforehandEndsTheNextWaitAndIsUsedUp) {
    backend->Wake();
    std::vector<InputEvent> events;
    EXPECT_FALSE(backend->WaitForInput(-1, events));
    const auto start = Clock::now();
    EXPECT_FALSE(backend->WaitForInput(100, events));
    EXPECT_GE(MillisecondsSince(start), 90);
}

TEST_F(X11Wait, NothingToReadTimesOut) {
    std::vector<InputEvent> events;
    const auto start = Clock::now();
    EXPECT_FALSE(backend->WaitForInput(60, events));
    EXPECT_GE(MillisecondsSince(start), 55);
    EXPECT_FALSE(backend->WaitForInput(0, events));
    EXPECT_TRUE(events.empty());
}

TEST_F(X11Wait, PendingInputReturnsAtOnce) {
    const NativeWindow window = OpenPopup(0, 0, 40, 40, false);
    backend->ShowTopLevel(window, false);
    backend->ShowTopLevel(window, true);
    SyncBackend();
    std::vector<InputEvent> events;
    EXPECT_TRUE(backend->WaitForInput(-1, events));
    EXPECT_FALSE(events.empty());
}

}  // namespace
}  // namespace platform::testing
