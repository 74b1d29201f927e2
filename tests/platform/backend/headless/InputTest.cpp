// Input injected into the headless screen, and waiting for it: targets, coordinates, keys'
// text and repeat, modifiers, the implicit grab of a held button, time-outs and wake-ups.
#include "backend/headless/HeadlessBackend.h"

#include <csignal>
#include <thread>

#include <gtest/gtest.h>

namespace {

using platform::HeadlessBackend;
using platform::InputEvent;
using platform::InputKind;
using platform::NativeWindow;

// Injects pointer, key, button, wheel and close input into a headless backend and checks the
// events that come back. The fixture shows one 200 by 100 window at (100, 50) on a 640 by 480
// screen, and the expected client coordinates follow from that place. Most tests inject, collect
// with Take and compare; those about blocking call WaitForInput themselves and rely on an empty
// queue at the start.
class HeadlessInput : public ::testing::Test {
protected:
    void SetUp() override {
        platform::TopLevelStyle style;
        style.x = 100;
        style.y = 50;
        style.width = 200;
        style.height = 100;
        window = backend.CreateTopLevel(style);
        backend.ShowTopLevel(window, true);
        // Showing the window queues events of its own. They are drained here, or the tests that
        // call WaitForInput directly would find them and not wait.
        Take();
    }
    // Pending input, without the window manager's own events.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events, input;
        // A time-out of 0 collects what is queued without blocking. Collected events leave the
        // queue, so the next Take sees only newer ones.
        backend.WaitForInput(0, events);
        for (InputEvent& event : events)
            if (event.kind != InputKind::Exposed && event.kind != InputKind::FocusIn &&
                event.kind != InputKind::FocusOut)
                input.push_back(std::move(event));
        return input;
    }

    HeadlessBackend backend{[] {
        platform::ScreenInfo screen;
        screen.width = 640;
        screen.height = 480;
        return screen;
    }()};
    NativeWindow window = 0;
};

TEST_F(HeadlessInput, MotionReachesTheWindowUnderThePointer) {
    // Client coordinates are the screen's less the window's origin: 150 - 100 = 50 and 70 - 50 =
    // 20.
    backend.InjectMotion(150, 70);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputKind::Motion);
    EXPECT_EQ(events[0].window, window);
    EXPECT_EQ(events[0].x, 50);
    EXPECT_EQ(events[0].y, 20);
    EXPECT_EQ(events[0].screenX, 150);
    EXPECT_EQ(events[0].screenY, 70);
    EXPECT_EQ(backend.CursorPos().x, 150);

    backend.InjectMotion(10, 10);  // over no window: the pointer moves, nobody hears
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(backend.CursorPos().y, 10);
    // Positions are clamped to the screen, so the far right ends at 639 and the far top at 0.
    backend.InjectMotion(100000, -100000);
    EXPECT_EQ(backend.CursorPos().x, 639);
    EXPECT_EQ(backend.CursorPos().y, 0);
}

TEST_F(HeadlessInput, WarpingMovesThePointerLikeAMotion) {
    backend.WarpCursor(120, 60);
    // The second warp goes where the pointer already is and must queue nothing, which leaves one
    // event.
    backend.WarpCursor(120, 60);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 20);
}

TEST_F(HeadlessInput, KeysTypeTheirTextAndReportRepeats) {
    const struct {
        UINT key;
        bool shift;
        bool control;
        const char* text;
    } cases[] = {{'A', false, false, "a"},     {'A', true, false, "A"},
                 {'Z', false, true, "\x1a"},   {'7', false, false, "7"},
                 {0x20, false, false, " "},    {0x0D, false, false, "\r"},
                 {0x1B, false, false, "\x1b"}, {0x70, false, false, ""}};
    for (const auto& c : cases) {
        if (c.shift) backend.InjectKey(0x10, true, std::nullopt);
        if (c.control) backend.InjectKey(0x11, true, std::nullopt);
        // Drops the modifiers' own key events, so that the next Take holds just the key under
        // test.
        Take();
        // Without a given text the backend derives it from the key and the modifiers now held.
        backend.InjectKey(c.key, true, std::nullopt);
        std::vector<InputEvent> events = Take();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, InputKind::KeyDown);
        EXPECT_EQ(events[0].window, window);
        EXPECT_EQ(events[0].virtualKey, c.key);
        EXPECT_EQ(events[0].text, c.text) << c.key;
        backend.InjectKey(c.key, false, std::nullopt);
        // Modifiers are released before the next row; a Shift left down by the 'A' row would
        // change what '7' types.
        if (c.shift) backend.InjectKey(0x10, false, std::nullopt);
        if (c.control) backend.InjectKey(0x11, false, std::nullopt);
        Take();
    }
    // A given text replaces the derived one, so 'Q' types "x". The second press comes without a
    // release between and so counts as a repeat.
    backend.InjectKey('Q', true, std::string("x"));
    backend.InjectKey('Q', true, std::nullopt);
    backend.InjectKey('Q', false, std::nullopt);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].text, "x");
    EXPECT_FALSE(events[0].repeat);
    EXPECT_TRUE(events[1].repeat);
    EXPECT_EQ(events[2].kind, InputKind::KeyUp);
    EXPECT_TRUE(events[2].text.empty());
}

TEST_F(HeadlessInput, AltIsReported) {
    backend.InjectKey(0x12, true, std::nullopt);
    // 0x73 is VK_F4. Alt went down first, so this second event must carry altDown.
    backend.InjectKey(0x73, true, std::nullopt);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1].altDown);
}

TEST_F(HeadlessInput, AHeldButtonKeepsThePointerWithItsWindow) {
    backend.InjectMotion(150, 70);
    backend.InjectButton(1, true);
    backend.InjectMotion(5, 5);  // outside, but the button is held
    backend.InjectButton(1, false);
    backend.InjectMotion(6, 6);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, InputKind::ButtonDown);
    EXPECT_EQ(events[1].button, 1);
    EXPECT_EQ(events[1].modifiers & 0x01u, 0x01u);  // MK_LBUTTON while held
    EXPECT_EQ(events[2].kind, InputKind::Motion);
    EXPECT_EQ(events[2].window, window);
    // The window's origin still applies outside it: 5 - 100 = -95.
    EXPECT_EQ(events[2].x, -95);
    EXPECT_EQ(events[2].modifiers & 0x01u, 0x01u);
    EXPECT_EQ(events[3].kind, InputKind::ButtonUp);
    // The modifiers of a release describe the state after it, so the button's own bit is gone. The
    // motion to (6, 6) that follows reaches no window, hence four events and not five.
    EXPECT_EQ(events[3].modifiers & 0x01u, 0u);
}

TEST_F(HeadlessInput, ButtonsAndWheelCarryTheirDetails) {
    backend.InjectMotion(110, 60);
    backend.InjectKey(0x10, true, std::nullopt);
    backend.InjectButton(3, true);
    backend.InjectButton(2, true);
    backend.InjectWheel(-240);
    backend.InjectButton(9, true);  // no such button
    std::vector<InputEvent> events = Take();
    // Motion, Shift, two buttons and the wheel make five; button 9 adds none.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2].button, 3);
    EXPECT_EQ(events[2].modifiers, 0x02u | 0x04u);  // MK_RBUTTON | MK_SHIFT
    // 0x10 is MK_MBUTTON: the middle button joins the right one and Shift, which are still held.
    EXPECT_EQ(events[3].modifiers, 0x02u | 0x04u | 0x10u);
    EXPECT_EQ(events[4].kind, InputKind::Wheel);
    EXPECT_EQ(events[4].wheelDelta, -240);
    EXPECT_EQ(events[4].x, 10);
}

TEST_F(HeadlessInput, ACloseRequestNamesItsWindow) {
    backend.InjectCloseRequest(window);
    // No window has this id, so the request is dropped.
    backend.InjectCloseRequest(window + 100);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputKind::CloseRequest);
    EXPECT_EQ(events[0].window, window);
}

TEST_F(HeadlessInput, WaitingTimesOutWithoutInput) {
    std::vector<InputEvent> events;
    EXPECT_FALSE(backend.WaitForInput(20, events));
    EXPECT_TRUE(events.empty());
}

TEST_F(HeadlessInput, InputFromAnotherThreadEndsAWaitWithoutTimeOut) {
    // The key may arrive before or after the wait begins. The loop covers both, and also a wait
    // that returns without events.
    std::thread injector([this] { backend.InjectKey('A', true, std::nullopt); });
    std::vector<InputEvent> events;
    while (events.empty()) backend.WaitForInput(-1, events);
    injector.join();
    EXPECT_EQ(events.back().kind, InputKind::KeyDown);
}

TEST_F(HeadlessInput, WakeEndsAWaitWithoutTimeOut) {
    // Wake may run before the wait starts, so it has to be remembered until then or the wait would
    // never end. It brings no input, hence the false result.
    std::thread waker([this] { backend.Wake(); });
    std::vector<InputEvent> events;
    EXPECT_FALSE(backend.WaitForInput(-1, events));
    waker.join();
}

// A signal handler receives only the signal number, so it finds the backend through this global,
// which is set before the handler is installed.
HeadlessBackend* signalled = nullptr;
void WakeFromSignal(int) {
    signalled->Wake();
}

TEST_F(HeadlessInput, WakeWorksFromASignalHandler) {
    signalled = &backend;
    struct sigaction action {};
    action.sa_handler = WakeFromSignal;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    // raise returns only after the handler has run on this thread, so the wake is already pending
    // when the wait begins.
    std::raise(SIGUSR1);
    std::vector<InputEvent> events;
    EXPECT_FALSE(backend.WaitForInput(-1, events));  // returns at once instead of never
    // Puts the old handler back before the fixture destroys the backend that signalled points to.
    sigaction(SIGUSR1, &previous, nullptr);
}

// Showing the second window moves the focus to it, and hiding it gives the focus back to the
// first. 'B' therefore goes to second and 'C' to window.
TEST_F(HeadlessInput, KeysGoToTheFocusedWindow) {
    platform::TopLevelStyle style;
    style.width = style.height = 10;
    const NativeWindow second = backend.CreateTopLevel(style);
    backend.ShowTopLevel(second, true);
    backend.InjectKey('B', true, std::nullopt);
    backend.ShowTopLevel(second, false);
    backend.InjectKey('C', true, std::nullopt);
    std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].window, second);
    EXPECT_EQ(events[1].window, window);
}

}  // namespace
