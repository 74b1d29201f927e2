// The program's modes as it runs them: "/s" through the application object, ended by a key,
// and the settings for every other command line.
#include "framework/qbScreenSaverApp.h"

#include <gtest/gtest.h>

#include "backend/headless/Headless.h"
#include "tests/app/SaverSettingsFixture.h"

#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace headless = platform::headless;

bool SaverShown() {
    for (const platform::HeadlessWindow& window : headless::Windows()) {
        if (window.visible && window.topmost && window.popup) return true;
    }
    return false;
}

class SaverRun : public SaverSettingsFixture {};

TEST_F(SaverRun, AKeyAfterTheGracePeriodEndsTheSaverWithExitCodeZero) {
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

// Every command line that is not the saver's opens the settings; Esc closes them with exit
// code zero and leaves control.ini as it was.
TEST_F(SaverRun, SettingsModeOpensTheSettingsDialogAndEscLeavesTheFileAlone) {
    WriteSettings("Solid.MinPoints=777\n");
    const auto before = std::filesystem::last_write_time(windowsDirectory / "control.ini");
    for (const char* commandLine : {"/c", "", "/c:1234", "-x"}) {
        std::string caption;
        std::thread user([&caption] {
            for (DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(5)) {
                HWND top = GetForegroundWindow();
                char text[64] = {};
                if (!top || !IsWindowVisible(top) || !GetWindowTextA(top, text, sizeof text))
                    continue;
                caption = text;
                headless::KeyDown(VK_ESCAPE);
                headless::KeyUp(VK_ESCAPE);
                return;
            }
        });
        qbScreenSaverApp app(commandLine, SW_SHOWNORMAL);
        user.join();
        EXPECT_EQ(caption, "Nimbolux V1.0 Settings") << commandLine;
        EXPECT_EQ(app.exitCode, 0) << commandLine;
    }
    EXPECT_EQ(std::filesystem::last_write_time(windowsDirectory / "control.ini"), before);
}

}  // namespace
