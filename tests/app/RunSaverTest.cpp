// The saver mode as the program runs it: "/s" through the application object, ended by a key.
#include "framework/qbScreenSaverApp.h"

#include <gtest/gtest.h>

#include "backend/headless/Headless.h"
#include "tests/app/SaverSettingsFixture.h"

#include <thread>

namespace {

namespace headless = platform::headless;

bool SaverShown() {
    for (const platform::HeadlessWindow& window : headless::Windows()) {
        if (window.visible && window.topmost && window.popup) return true;
    }
    return false;
}

class RunSaverTest : public SaverSettingsFixture {};

TEST_F(RunSaverTest, AKeyAfterTheGracePeriodEndsTheSaverWithExitCodeZero) {
    ASSERT_NE(headless::Get(), nullptr);
    WriteSettings("Solid.MinTime=3600\nShade.MinTime=3600\n");
    DWORD saverThread = GetCurrentThreadId();
    std::thread user([saverThread] {
        DWORD start = GetTickCount();
        while (!SaverShown() && GetTickCount() - start < 20000) Sleep(5);
        EXPECT_FALSE(headless::CursorVisible());
        Sleep(1000);
        headless::KeyDown(VK_SPACE);
        headless::KeyUp(VK_SPACE);
        start = GetTickCount();
        while (SaverShown() && GetTickCount() - start < 20000) Sleep(5);
        // A saver that did not close must not hang the test: end its loop with another code.
        if (SaverShown()) PostThreadMessageA(saverThread, WM_QUIT, 99, 0);
    });
    qbScreenSaverApp app("/s", SW_SHOWNORMAL);
    user.join();
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_FALSE(SaverShown());
    EXPECT_TRUE(headless::CursorVisible());
}

TEST_F(RunSaverTest, SettingsModeOpensNothingForNowAndExitsWithZero) {
    qbScreenSaverApp app("/c", SW_SHOWNORMAL);
    EXPECT_EQ(app.exitCode, 0);
}

}  // namespace
