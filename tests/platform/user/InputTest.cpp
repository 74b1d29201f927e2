// Input from the headless screen as messages: keys with their lParam bits and characters, mouse
// buttons and motion in client coordinates, double clicks, the wheel, focus and capture.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "backend/headless/Headless.h"
#include "user/Support.h"

using usertest::Recorded;
using usertest::RecordingClass;
using usertest::TheRecorder;
namespace headless = platform::headless;

namespace {

// Bit 30 says that the key was already down before the message, which tells an automatic repeat
// from a first press.
constexpr LPARAM kPrevious = 1L << 30;
// Bit 31 marks a release. A release carries bit 30 too, since the key was down until then.
constexpr LPARAM kTransition = 1L << 31;
constexpr LPARAM kContext = 1L << 29;

// Each test gets a visible popup whose client origin is at (200, 200) on the screen, so screen
// point (250, 260) is client point (50, 60). The class object is a member and so outlives the
// window, which TearDown destroys first.
class UserInput : public testing::Test {
protected:
    void SetUp() override {
        // Parking the pointer outside the window makes a test's first move into it a real change
        // of position.
        headless::MoveTo(0, 0);
        hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 200, 200, 100, 100);
        ASSERT_NE(hwnd, nullptr);
        // Pump first, then clear: messages still queued from the creation would otherwise be
        // recorded in the middle of the test.
        usertest::PumpPending();
        TheRecorder().Clear();
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        // The queue belongs to the thread, not to the fixture, so leftovers are drained before the
        // next test starts.
        usertest::PumpPending();
    }
    // Pumps until `count` input messages (WM_CHAR included) have arrived, and returns them.
    std::vector<Recorded> Input(std::size_t count) {
        // Keeps the keyboard and mouse ranges only, so activation, focus and hit-test messages do
        // not disturb the expected sequences.
        auto inputs = [] {
            std::vector<Recorded> out;
            for (const Recorded& r : TheRecorder().messages)
                if ((r.message >= WM_KEYFIRST && r.message <= WM_KEYLAST) ||
                    (r.message >= WM_MOUSEFIRST && r.message <= WM_MOUSELAST))
                    out.push_back(r);
            return out;
        };
        // The count covers everything since the last Clear, not just what is new. The result of
        // the wait is ignored: if too few arrive, the caller's comparison shows which ones did.
        usertest::PumpUntil([&] { return inputs().size() >= count; });
        // The pause and second pump collect surplus messages, so an exact comparison also catches
        // input that should not have come.
        Sleep(20);
        usertest::PumpPending();
        return inputs();
    }

    RecordingClass cls{CS_DBLCLKS};
    HWND hwnd = nullptr;
};

std::vector<UINT> MessagesOf(const std::vector<Recorded>& recorded) {
    std::vector<UINT> out;
    for (const Recorded& r : recorded) out.push_back(r.message);
    return out;
}

}  // namespace

TEST_F(UserInput, KeysCarryRepeatAndTransitionBitsAndTypeCharacters) {
    headless::KeyDown('A');
    // A second press with no release between them plays the part of the keyboard's automatic
    // repeat.
    headless::KeyDown('A');
    headless::KeyUp('A');
    // Five messages: each of the two presses brings a WM_CHAR, the release does not.
    auto got = Input(5);
    ASSERT_EQ(MessagesOf(got),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(got[0].lParam & 0xFFFF, 1);
    EXPECT_EQ(got[0].lParam & (kPrevious | kTransition), 0);
    // WM_KEYDOWN carries the virtual key 'A', while WM_CHAR carries the typed character, lower
    // case because Shift is up.
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(got[2].lParam & kPrevious, kPrevious);
    EXPECT_EQ(got[4].lParam & (kPrevious | kTransition), kPrevious | kTransition);
    EXPECT_EQ(got[0].hwnd, hwnd);
}

TEST_F(UserInput, KeyEndsAGetMessageThatWaitsWithoutATimeOut) {
    std::thread user([] {
        // The delay lets the main thread get into GetMessageA first, so that the key has to wake a
        // wait already under way.
        Sleep(50);
        headless::KeyDown('Q');
    });
    // If the key never ends the wait, the watchdog's message does, and the test fails instead of
    // hanging.
    usertest::Watchdog watchdog(5000);
    MSG msg;
    do ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    while (msg.message != WM_KEYDOWN && msg.message != usertest::kWatchdogMessage);
    user.join();
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Q'));
    headless::KeyUp('Q');
}

TEST_F(UserInput, AltMakesSystemKeys) {
    headless::KeyDown(VK_MENU);
    headless::KeyDown('X');
    headless::KeyUp('X');
    headless::KeyUp(VK_MENU);
    // Alt's own release is expected as WM_KEYUP, not WM_SYSKEYUP, after the combination with X.
    auto got = Input(5);
    ASSERT_EQ(MessagesOf(got),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP}));
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>('X'));
    EXPECT_EQ(got[1].lParam & kContext, kContext);
}

TEST_F(UserInput, KeyStateFollowsTheMessagesTaken) {
    headless::KeyDown(VK_SHIFT);
    // GetKeyState changes as key messages are taken from the queue, so the press has to be pumped
    // before the state is read.
    Input(1);
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    headless::KeyUp(VK_SHIFT);
    // Two, because the press from before is still in the record.
    Input(2);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(UserInput, ButtonsAndMotionInClientCoordinates) {
    headless::MoveTo(250, 260);
    headless::ButtonDown(1);
    headless::ButtonUp(1);
    headless::ButtonDown(3);
    headless::ButtonUp(3);
    headless::ButtonDown(2);
    headless::ButtonUp(2);
    auto got = Input(7);
    ASSERT_EQ(MessagesOf(got),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                                 WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP}));
    for (const Recorded& r : got) {
        // The coordinates are signed 16-bit halves of lParam, hence the casts: 250 - 200 = 50 and
        // 260 - 200 = 60.
        EXPECT_EQ(static_cast<short>(LOWORD(r.lParam)), 50);
        EXPECT_EQ(static_cast<short>(HIWORD(r.lParam)), 60);
    }
    // The wParam lists the buttons held after the event: a press includes its own button, a
    // release of the only one leaves 0.
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(got[2].wParam, 0u);
    EXPECT_EQ(got[3].wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(got[5].wParam, static_cast<WPARAM>(MK_MBUTTON));
}

TEST_F(UserInput, SecondQuickClickIsADoubleClickOnlyForClassesThatAskForIt) {
    RecordingClass plain;
    // The child covers the right half of the window, screen x from 250 to 299, so the clicks at
    // 210 reach the parent and those at 260 the child.
    HWND other = plain.Create(WS_CHILD | WS_VISIBLE, 50, 0, 50, 100, hwnd);
    TheRecorder().Clear();
    for (int x : {210, 260}) {
        headless::MoveTo(x, 210);
        for (int click = 0; click < 3; ++click) {
            headless::ButtonDown(1);
            headless::ButtonUp(1);
        }
    }
    // Two positions, each with one move and three clicks of two messages: 2 * (1 + 6) = 14.
    auto got = Input(14);
    std::vector<UINT> mine, theirs;
    for (const Recorded& r : got) {
        if (r.message == WM_MOUSEMOVE) continue;
        (r.hwnd == other ? theirs : mine).push_back(r.message);
    }
    // A double click uses up both of its clicks, so the third quick click counts as a new single
    // one.
    EXPECT_EQ(mine, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                       WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(theirs, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                         WM_LBUTTONDOWN, WM_LBUTTONUP}));
    DestroyWindow(other);
}

TEST_F(UserInput, WheelCarriesTheDeltaAndScreenCoordinates) {
    headless::MoveTo(230, 240);
    headless::Wheel(-WHEEL_DELTA);
    auto got = Input(2);
    ASSERT_EQ(MessagesOf(got), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEWHEEL}));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[1].wParam), -WHEEL_DELTA);
    // Unlike the button messages, the wheel reports screen coordinates; in client coordinates this
    // would be (30, 40).
    EXPECT_EQ(static_cast<short>(LOWORD(got[1].lParam)), 230);
    EXPECT_EQ(static_cast<short>(HIWORD(got[1].lParam)), 240);
}

TEST_F(UserInput, SidewaysWheelIsTheHorizontalWheelMessage) {
    headless::MoveTo(230, 240);
    headless::Wheel(WHEEL_DELTA, true);
    auto got = Input(2);
    ASSERT_EQ(MessagesOf(got), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEHWHEEL}));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[1].wParam), WHEEL_DELTA);
}

TEST_F(UserInput, FocusedChildGetsTheKeysAndCaptureGetsTheMouse) {
    HWND child = cls.Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, hwnd);
    TheRecorder().Clear();
    // SetFocus returns the previous holder, here the popup, which got the focus when it was
    // activated on creation.
    EXPECT_EQ(SetFocus(child), hwnd);
    EXPECT_EQ(TheRecorder().Messages(), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_EQ(GetFocus(), child);
    SetCapture(child);
    EXPECT_EQ(GetCapture(), child);
    headless::KeyDown(VK_SPACE);
    headless::KeyUp(VK_SPACE);
    headless::MoveTo(205, 205);  // over the parent, left of and above the child
    // Four messages: WM_KEYDOWN, WM_CHAR and WM_KEYUP for the space bar, then the move.
    auto got = Input(4);
    for (const Recorded& r : got) EXPECT_EQ(r.hwnd, child);
    ASSERT_EQ(got.back().message, static_cast<UINT>(WM_MOUSEMOVE));
    // The child's origin is at 210 on the screen, so 205 gives -5; without the cast to short it
    // would read as 65531.
    EXPECT_EQ(static_cast<short>(LOWORD(got.back().lParam)), -5);
    EXPECT_EQ(static_cast<short>(HIWORD(got.back().lParam)), -5);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), nullptr);
}

// A window that loses the activation must still see its own focused child (a dialog keeps it to
// give it back later), so focus moving into another top-level window activates that one first.
TEST_F(UserInput, FocusIntoAnotherTopLevelWindowActivatesItBeforeTheFocusMoves) {
    HWND mine = cls.Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, hwnd);
    HWND other = cls.Create(WS_POPUP | WS_VISIBLE, 400, 200, 100, 100);
    HWND theirs = cls.Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, other);
    // Creating the second visible popup activated it, so the first has to be made active again
    // before its child takes the focus.
    SetForegroundWindow(hwnd);
    SetFocus(mine);
    usertest::PumpPending();
    HWND focusWhenDeactivated = nullptr;
    // Runs inside the SetFocus call below and notes who holds the focus at the moment the first
    // window is told that it loses activation. Returning false leaves the message to its usual
    // handling.
    TheRecorder().reply = [&](HWND w, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (w == hwnd && message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
            focusWhenDeactivated = GetFocus();
        return false;
    };
    EXPECT_EQ(SetFocus(theirs), mine);
    // The handler refers to locals of this test, so it is removed before they go away.
    TheRecorder().reply = nullptr;
    EXPECT_EQ(focusWhenDeactivated, mine);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), theirs);
    DestroyWindow(other);
    DestroyWindow(mine);
}

TEST_F(UserInput, ClicksPassThroughWindowsThatAreTransparentToThem) {
    HWND frame = cls.Create(WS_CHILD | WS_VISIBLE, 0, 0, 80, 80, hwnd);  // above: created first
    HWND inside = cls.Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, hwnd);
    TheRecorder().reply = [&](HWND target, UINT message, WPARAM, LPARAM, LRESULT& result) {
        // Only the frame's hit test is answered; HTTRANSPARENT sends the search on to the window
        // beneath it.
        if (message != WM_NCHITTEST || target != frame) return false;
        result = HTTRANSPARENT;
        return true;
    };
    headless::MoveTo(215, 215);
    headless::ButtonDown(1);
    headless::ButtonUp(1);
    auto got = Input(3);
    for (const Recorded& r : got) EXPECT_EQ(r.hwnd, inside) << r.message;
    EXPECT_EQ(static_cast<short>(LOWORD(got.back().lParam)), 5);
    TheRecorder().reply = nullptr;
    DestroyWindow(frame);
    DestroyWindow(inside);
}

TEST_F(UserInput, DisabledWindowsGetNoInput) {
    EnableWindow(hwnd, FALSE);
    headless::MoveTo(220, 220);
    headless::ButtonDown(1);
    headless::ButtonUp(1);
    // With no message expected there is no count to wait for, so a fixed pause gives wrong input
    // time to show up.
    Sleep(30);
    usertest::PumpPending();
    EXPECT_TRUE(TheRecorder().Messages(hwnd, true).empty());
    EnableWindow(hwnd, TRUE);
}

TEST_F(UserInput, CloseBoxBecomesScCloseAndThenWmClose) {
    auto windows = headless::Windows();
    ASSERT_FALSE(windows.empty());
    headless::RequestClose(windows.back().id);
    EXPECT_TRUE(usertest::PumpUntil([&] { return !IsWindow(hwnd); }));
    auto messages = TheRecorder().Messages(hwnd);
    auto command = std::find(messages.begin(), messages.end(), static_cast<UINT>(WM_SYSCOMMAND));
    ASSERT_NE(command, messages.end());
    // Looking at the very next entry proves that nothing came between the command and the close.
    EXPECT_EQ(*(command + 1), static_cast<UINT>(WM_CLOSE));
}
