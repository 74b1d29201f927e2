// The frame a window manager draws around a top-level window: the window's rectangle is the
// frame's, the client area lies inside it, and a dialog centred on the screen (or a message box
// on its owner) is centred by its frame. The headless screen plays a window manager here.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>
#include <vector>

#include "backend/headless/Headless.h"
#include "user/Support.h"
#include "user/dialog/DialogFixture.h"

namespace headless = platform::headless;

namespace {

// Left, top, right and bottom, all different so that a side taken for another shows.
constexpr RECT kFrame{3, 22, 4, 5};

// Each test runs with the headless window manager drawing kFrame, and the setting goes back to the
// default afterwards because it is shared by the whole process. Windows made through Make are
// noted in made, so that a test which stops early at an ASSERT still leaves none behind for the
// next one.
class WindowFrame : public testing::Test {
protected:
    void SetUp() override {
        headless::SetWindowManager(platform::HeadlessWindowManager{true, kFrame});
    }
    void TearDown() override {
        // A window may be gone by now: a child dies with its parent, which stands before it in the
        // list, hence the check before each call.
        for (HWND window : made)
            if (IsWindow(window)) DestroyWindow(window);
        headless::SetWindowManager(platform::HeadlessWindowManager{});
        // Messages left over from the windows just destroyed are handled here instead of in the
        // next test.
        usertest::PumpPending();
    }
    HWND Make(DWORD style, int x, int y, int width, int height, HWND parent = nullptr) {
        HWND window = cls.Create(style, x, y, width, height, parent);
        made.push_back(window);
        return window;
    }
    static RECT Rect(HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }
    // Maps the client area's corner (0, 0) to the screen, which is the point where the left and
    // top borders end.
    static POINT ClientOrigin(HWND window) {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        return origin;
    }

    usertest::RecordingClass cls;
    std::vector<HWND> made;
};

// Compares side by side, so that a failure tells which border was miscounted.
void ExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

}  // namespace

TEST_F(WindowFrame, TheWindowRectangleIsTheFramesWithTheClientAreaInside) {
    // Made with its client area where it was asked for: nothing framed it before it existed.
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 200, 120);
    // The frame grows outwards from the client area: 100 - 3 = 97, 50 - 22 = 28, 100 + 200 + 4 =
    // 304 and 50 + 120 + 5 = 175.
    ExpectRect(Rect(window), RECT{97, 28, 304, 175});

    ASSERT_TRUE(SetWindowPos(window, nullptr, 10, 20, 300, 200, SWP_NOZORDER));
    // Once framed, the window is placed and sized by its frame: 10 + 300 = 310 and 20 + 200 = 220.
    // The borders now come out of that size, which leaves a client area of 293 by 173.
    ExpectRect(Rect(window), RECT{10, 20, 310, 220});
    RECT client{};
    GetClientRect(window, &client);
    ExpectRect(client, RECT{0, 0, 300 - 3 - 4, 200 - 22 - 5});
    // The client area starts inside the left and top borders: 10 + 3 = 13 and 20 + 22 = 42.
    EXPECT_EQ(ClientOrigin(window).x, 13);
    EXPECT_EQ(ClientOrigin(window).y, 42);

    // Moved alone, it keeps its size.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE));
    ExpectRect(Rect(window), RECT{0, 0, 300, 200});
}

TEST_F(WindowFrame, PopupsAndChildWindowsHaveNone) {
    HWND popup = Make(WS_POPUP | WS_VISIBLE, 100, 50, 200, 120);
    ExpectRect(Rect(popup), RECT{100, 50, 300, 170});
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, popup);
    // A child's position counts from its parent's client area, which for an unframed popup starts
    // at the window's own corner: 100 + 10 = 110 and 50 + 10 = 60.
    ExpectRect(Rect(child), RECT{110, 60, 130, 80});
    ASSERT_TRUE(SetWindowPos(popup, nullptr, 0, 0, 50, 40, SWP_NOZORDER));
    ExpectRect(Rect(popup), RECT{0, 0, 50, 40});
}

TEST_F(WindowFrame, ADialogCentredOnTheScreenIsCentredByItsFrame) {
    dialogtest::RegisterTestControls();
    const std::vector<platform::DialogItemTemplate> items = {
        dialogtest::Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4)};
    // WS_CAPTION is what earns this popup a frame; the bare WS_POPUP of the test before gets none.
    const platform::DialogTemplate centred = dialogtest::TemplateOf(
        items, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 160, 80, "Centred");
    dialogtest::DialogLog log;
    HWND dialog = CreateDialogIndirectParamA(
        nullptr, &centred, nullptr, dialogtest::LoggingDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(dialog, nullptr);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const RECT frame = Rect(dialog);
    // Each halving drops a fraction, so the two centres may differ by one pixel.
    EXPECT_NEAR((frame.left + frame.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (area.top + area.bottom) / 2, 1);
    // Proves that the dialog has a frame at all; without one, the two checks above would hold for
    // the client area as well.
    EXPECT_EQ(ClientOrigin(dialog).y, frame.top + kFrame.top);
    DestroyWindow(dialog);  // while its log lives
}

TEST_F(WindowFrame, AMessageBoxIsCentredOnItsOwnerByBothFramesAndKeepsItsClientSize) {
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 500, 300);
    usertest::PumpPending();
    RECT box{};
    RECT boxClient{};
    RECT plainClient{};
    // MessageBoxA returns only once the box is answered, so a second thread has to find, measure
    // and close it. The rectangles it fills are read only after join.
    std::thread answer([&] {
        // The unsigned difference stays right even if the tick count wraps round to zero during
        // the wait.
        for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
            HWND top = GetForegroundWindow();
            // Until the box is up the owner may be in the foreground, and a box not yet visible is
            // left for a later round.
            if (top != owner && top && IsWindowVisible(top)) {
                GetWindowRect(top, &box);
                GetClientRect(top, &boxClient);
                dialogtest::Type(VK_RETURN);
                return;
            }
        }
    });
    EXPECT_EQ(MessageBoxA(owner, "Centred on its owner", "Frame", MB_OK), IDOK);
    answer.join();
    const RECT around = Rect(owner);
    EXPECT_NEAR((box.left + box.right) / 2, (around.left + around.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (around.top + around.bottom) / 2, 1);
    // The client rectangle starts at 0, so its right and bottom are its size; the borders add 3 +
    // 4 = 7 across and 22 + 5 = 27 down.
    EXPECT_EQ(box.right - box.left, boxClient.right + kFrame.left + kFrame.right);
    EXPECT_EQ(box.bottom - box.top, boxClient.bottom + kFrame.top + kFrame.bottom);

    // The same box without a frame has the same client area.
    headless::SetWindowManager(platform::HeadlessWindowManager{});
    std::thread again([&] {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
            HWND top = GetForegroundWindow();
            if (top != owner && top && IsWindowVisible(top)) {
                GetClientRect(top, &plainClient);
                dialogtest::Type(VK_RETURN);
                return;
            }
        }
    });
    EXPECT_EQ(MessageBoxA(owner, "Centred on its owner", "Frame", MB_OK), IDOK);
    again.join();
    // The frame is added around the box's client area and not cut out of it, so the text and
    // button have the same room either way.
    ExpectRect(plainClient, boxClient);
}

TEST_F(WindowFrame, AFrameThatComesOnlyOnceTheWindowIsShownKeepsTheWindowsCentre) {
    // The third value holds the frame back until the window is shown, so the window first lives
    // with a bare rectangle.
    headless::SetWindowManager(platform::HeadlessWindowManager{true, kFrame, true});
    HWND window = Make(WS_OVERLAPPEDWINDOW, 100, 50, 200, 120);
    ExpectRect(Rect(window), RECT{100, 50, 300, 170});  // nothing frames it yet
    ShowWindow(window, SW_SHOW);
    usertest::PumpPending();
    const RECT frame = Rect(window);
    // The client area keeps its 200 by 120, so the frame measures 207 by 147.
    EXPECT_EQ(frame.right - frame.left, 200 + kFrame.left + kFrame.right);
    EXPECT_EQ(frame.bottom - frame.top, 120 + kFrame.top + kFrame.bottom);
    // The centre is that of the bare rectangle: (100 + 300) / 2 = 200 and (50 + 170) / 2 = 110.
    // The window therefore moves up and left by about half of what the borders add.
    EXPECT_NEAR((frame.left + frame.right) / 2, 200, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, 110, 1);
    const RECT native = headless::Windows().back().rect;  // the client area, where it is shown
    EXPECT_EQ(native.left, frame.left + kFrame.left);
    EXPECT_EQ(native.top, frame.top + kFrame.top);
}
