// qbScreenSaverWindow's input filter, message loop and cursor handling, driven by messages sent
// straight to its window. The grace period is stepped over by moving startTime back.
#include "framework/qbScreenSaverWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A WM_CLOSE waiting in the queue means the filter asked the saver to close.
bool CloseRequested(HWND hwnd) {
    MSG msg;
    return PeekMessageA(&msg, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
}

class SaverWindow : public ::testing::Test {
protected:
    void SetUp() override { window = std::make_unique<qbScreenSaverWindow>(); }
    void TearDown() override {
        window.reset();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void PassGracePeriod() { window->startTime = GetTickCount() - 1000; }
    void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        SendMessageA(window->hwnd, msg, wParam, lParam);
    }
    void MoveMouseTo(int x, int y) {
        SetCursorPos(x, y);
        // The filter reads the system's position; the message's own is deliberately wrong.
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    }

    std::unique_ptr<qbScreenSaverWindow> window;
};

TEST_F(SaverWindow, CoversTheScreenAsATopmostPopup) {
    ASSERT_NE(window->hwnd, nullptr);
    RECT rect;
    GetWindowRect(window->hwnd, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongA(window->hwnd, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(GetWindowLongA(window->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(window->className, nullptr);
}

TEST_F(SaverWindow, HidesTheCursorWhileItLivesAndShowsItAgain) {
    // ShowCursor reports the display count after its change; the saver holds one decrement.
    int whileSaving = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    window.reset();
    int afterwards = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    EXPECT_EQ(afterwards, whileSaving + 1);
    EXPECT_GE(afterwards, 0);
}

struct InputCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    bool closesAfterGrace;
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class SaverInput : public SaverWindow, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SaverInput, ClosesOnlyAfterTheGracePeriod) {
    const InputCase& c = GetParam();
    window->startTime = GetTickCount() - 700;
    Send(c.msg, c.wParam, MAKELPARAM(10, 10));
    EXPECT_FALSE(CloseRequested(window->hwnd)) << "within the grace period";

    window->startTime = GetTickCount() - 751;
    Send(c.msg, c.wParam, MAKELPARAM(10, 10));
    EXPECT_EQ(CloseRequested(window->hwnd), c.closesAfterGrace);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SaverInput,
    ::testing::Values(InputCase{"KeyDown", WM_KEYDOWN, 'A', true},
                      InputCase{"KeyUp", WM_KEYUP, 'A', true},
                      InputCase{"SysKeyDown", WM_SYSKEYDOWN, VK_F4, true},
                      InputCase{"LeftButtonDown", WM_LBUTTONDOWN, MK_LBUTTON, true},
                      InputCase{"RightButtonDown", WM_RBUTTONDOWN, MK_RBUTTON, true},
                      InputCase{"MiddleButtonDown", WM_MBUTTONDOWN, MK_MBUTTON, true},
                      InputCase{"LeftButtonUp", WM_LBUTTONUP, 0, false},
                      InputCase{"RightButtonUp", WM_RBUTTONUP, 0, false},
                      InputCase{"MiddleButtonUp", WM_MBUTTONUP, 0, false},
                      InputCase{"Wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, 120), false},
                      InputCase{"SysKeyUp", WM_SYSKEYUP, VK_MENU, false},
                      InputCase{"Char", WM_CHAR, 'a', false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

struct MouseCase {
    const char* name;
    std::vector<POINT> path;  // offsets from the reference, in order; the last decides
    bool closes;
};

void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class SaverMouse : public SaverWindow, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SaverMouse, ClosesWhenTheDistanceFromTheReferenceExceedsFour) {
    const MouseCase& c = GetParam();
    PassGracePeriod();
    const POINT reference = {300, 200};
    MoveMouseTo(reference.x, reference.y);
    EXPECT_EQ(window->mousePositionSaved, 1);
    EXPECT_FALSE(CloseRequested(window->hwnd)) << "the first movement only records";
    for (std::size_t i = 0; i < c.path.size(); ++i) {
        MoveMouseTo(reference.x + c.path[i].x, reference.y + c.path[i].y);
        bool last = i + 1 == c.path.size();
        EXPECT_EQ(CloseRequested(window->hwnd), last && c.closes) << "step " << i;
    }
    EXPECT_EQ(window->savedMousePosition.x, reference.x);
    EXPECT_EQ(window->savedMousePosition.y, reference.y);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaverMouse,
    ::testing::Values(
        MouseCase{"ThreeRightOneDown", {{3, 1}}, false},
        MouseCase{"ThreeRightTwoDown", {{3, 2}}, true}, MouseCase{"FourLeft", {{-4, 0}}, false},
        MouseCase{"FiveUp", {{0, -5}}, true}, MouseCase{"TwoLeftThreeUp", {{-2, -3}}, true},
        MouseCase{"SmallStepsAddingUpToFive", {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}}, true},
        MouseCase{"NudgeOfTheDrawingThread", {{1, 1}, {0, 0}}, false},
        MouseCase{"BackAndForthNeverBeyondFour", {{4, 0}, {0, 4}, {-4, 0}, {0, -4}}, false}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST_F(SaverWindow, MouseMovementWithinTheGracePeriodRecordsNothing) {
    window->startTime = GetTickCount() - 700;
    MoveMouseTo(100, 100);
    MoveMouseTo(400, 400);
    EXPECT_EQ(window->mousePositionSaved, 0);
    EXPECT_FALSE(CloseRequested(window->hwnd));

    // However far the mouse went before, the first movement afterwards only records.
    PassGracePeriod();
    MoveMouseTo(10, 10);
    EXPECT_EQ(window->mousePositionSaved, 1);
    EXPECT_FALSE(CloseRequested(window->hwnd));
}

TEST_F(SaverWindow, ScreenSaveAndCloseCommandsAreSwallowed) {
    PassGracePeriod();
    for (WPARAM command : {WPARAM{SC_SCREENSAVE}, WPARAM{SC_CLOSE}}) {
        EXPECT_EQ(SendMessageA(window->hwnd, WM_SYSCOMMAND, command, 0), 0);
        EXPECT_FALSE(CloseRequested(window->hwnd));
        EXPECT_TRUE(IsWindow(window->hwnd)) << "the close command never reached the default";
    }
}

TEST_F(SaverWindow, RunEndsWithTheQuitCodeWhenTheWindowIsClosed) {
    PassGracePeriod();
    PostMessageA(window->hwnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(window->Run(), 0);
    EXPECT_EQ(window->hwnd, nullptr);
}

TEST(SaverCursorNudge, MovesOneRightAndDownAndBack) {
    SetCursorPos(50, 60);
    qbScreenSaverWindow::NudgeCursor();
    POINT position;
    ASSERT_TRUE(GetCursorPos(&position));
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(position.y, 60);
}

}  // namespace
