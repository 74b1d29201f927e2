// Waiting for input on a real X server: time-outs, and Wake() from another thread or beforehand.
#include "backend/x11/TestDisplay.h"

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

// The server drops the backend's connection (as when it ends): the wait reports the display lost
// once, with the display's name, and from then on every call returns without X.
TEST_F(X11Wait, ABrokenConnectionIsReportedOnceAndEndsAllUse) {
    const NativeWindow window = OpenPopup(0, 0, 40, 40, false);
    const POINT before = backend->CursorPos();
    XKillClient(probe, static_cast<XID>(window));
    XSync(probe, False);
    const InputEvent lost = ReadFirst(InputKind::DisplayLost);
    EXPECT_NE(lost.text.find(DisplayString(probe)), std::string::npos) << lost.text;

    std::vector<InputEvent> events;
    const auto start = Clock::now();
    EXPECT_FALSE(backend->WaitForInput(60, events)) << "reported twice";
    EXPECT_GE(MillisecondsSince(start), 55) << "a lost display must not turn waits into spins";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backend->CreateTopLevel(TopLevelStyle{}), 0u);
    const POINT after = backend->CursorPos();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    backend->ShowTopLevel(window, false);
    backend->SetCursorVisible(false);
    backend->WarpCursor(5, 5);
    backend->Beep();
    backend->DestroyTopLevel(window);
    backend.reset();  // and it goes without a word to the server
}

}  // namespace
}  // namespace platform::testing
