// The cursor's display count and position, the system metrics of the screen, the small system
// calls.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "backend/headless/Headless.h"
#include "user/Cursor.h"

namespace headless = platform::headless;

// The test counts on a display count of 0 at the start and hands it back at 0. Two hides take it
// to -2, so the first show (-1) still leaves the cursor hidden and only the second (0) brings it
// back.
TEST(UserCursor, HiddenWhileTheDisplayCountIsBelowZero) {
    EXPECT_TRUE(headless::CursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(headless::CursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(headless::CursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(headless::CursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
    EXPECT_TRUE(headless::CursorVisible());
}

TEST(UserCursor, RestoringShowsACursorTheProgramLeftHidden) {
    ShowCursor(FALSE);
    ShowCursor(FALSE);
    // The count stands at -2 here. The next hide returning -1 proves that it was raised to 0, not
    // merely that the cursor was drawn again.
    platform::RestoreCursor();
    EXPECT_TRUE(headless::CursorVisible());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST(UserCursor, PositionIsSetAndReadFromAnyThreadWithinTheScreen) {
    // Setting on a thread that has ended before the read shows that the position belongs to no
    // single thread.
    std::thread([] { SetCursorPos(12, 34); }).join();
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 34);
    EXPECT_EQ(headless::Cursor().x, 12);
    // Out-of-range values are clamped: -5 becomes 0 and 100000 becomes the last row, height - 1.
    SetCursorPos(-5, 100000);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, GetSystemMetrics(SM_CYSCREEN) - 1);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST(UserMetrics, DescribeTheBackendsScreen) {
    platform::ScreenInfo screen = headless::Get()->Screen();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height);
    EXPECT_GT(GetSystemMetrics(SM_CXDOUBLECLK), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    EXPECT_GT(GetDoubleClickTime(), 0u);
}

TEST(UserSystem, ScreenSaverRunningIsAHarmlessSuccess) {
    // Starting at TRUE makes a call that never writes the old state fail the check below.
    BOOL previous = TRUE;
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &previous, 0));
    EXPECT_FALSE(previous);
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0));
    EXPECT_TRUE(previous);
    EXPECT_FALSE(SystemParametersInfoA(12345, 0, nullptr, 0));
}

TEST(UserSystem, MessageBeepBeepsAndSystemCursorsExist) {
    // The beep counter runs on across tests, so only its growth is compared.
    int before = headless::Beeps();
    EXPECT_TRUE(MessageBeep(MB_OK));
    EXPECT_EQ(headless::Beeps(), before + 1);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
}
