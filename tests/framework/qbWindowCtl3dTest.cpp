// Ctl3d32.dll while framework window objects exist, with a stand-in library that logs its calls.
// It is found only in the run that puts it on the library path (test_framework.Ctl3dLoaded);
// elsewhere these tests skip.
#include "framework/qbWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/framework/RecordingWindow.h"

namespace {

class Ctl3dLoaded : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::filesystem::temp_directory_path() /
              ("nimbolux-ctl3d-" + std::to_string(getpid()) + ".log");
        std::filesystem::remove(log);
        setenv("FAKE_CTL3D_LOG", log.c_str(), 1);
        HMODULE probe = LoadLibraryA("Ctl3d32.dll");
        if (!probe) {
            // The run made for these tests must find the library.
            ASSERT_EQ(std::getenv("FAKE_CTL3D_REQUIRED"), nullptr) << "Ctl3d32.dll not found";
            GTEST_SKIP() << "no Ctl3d32.dll on the library path";
        }
        FreeLibrary(probe);
    }
    void TearDown() override { std::filesystem::remove(log); }

    std::string Calls() const {
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path log;
};

TEST_F(Ctl3dLoaded, IsRegisteredByTheFirstObjectAndUnregisteredByTheLast) {
    ASSERT_EQ(qbWindow::ctl3dUsers, 0);
    auto first = std::make_unique<RecordingWindow>();
    EXPECT_NE(qbWindow::ctl3dLibrary, nullptr);
    auto second = std::make_unique<RecordingWindow>(0);
    EXPECT_EQ(Calls(), "register\n");
    first.reset();
    EXPECT_NE(qbWindow::ctl3dLibrary, nullptr);
    second.reset();
    EXPECT_EQ(qbWindow::ctl3dLibrary, nullptr);
    EXPECT_EQ(Calls(), "register\nunregister\n");

    // A new object loads and registers it again.
    auto third = std::make_unique<RecordingWindow>();
    EXPECT_NE(qbWindow::ctl3dLibrary, nullptr);
    third.reset();
    EXPECT_EQ(Calls(), "register\nunregister\nregister\nunregister\n");
}

TEST_F(Ctl3dLoaded, HearsOfSystemColourChanges) {
    RecordingWindow window;
    SendMessageA(window.hwnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(window.lastHandled, 1);
    EXPECT_EQ(Calls(), "register\ncolorchange\n");
}

}  // namespace
