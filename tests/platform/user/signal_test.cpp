// SIGTERM closes the program in order: the GUI thread, woken by the handler, asks its visible
// top-level windows to close, and their own WM_CLOSE handling runs.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <thread>

#include <windows.h>

#include "user/CloseSignals.h"
#include "user/support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

TEST(UserSignals, TermAsksVisibleTopLevelWindowsToClose) {
    RecordingClass cls;
    HWND shown = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND hidden = cls.Create(WS_POPUP, 0, 0, 10, 10);
    usertest::PumpPending();
    platform::InstallCloseSignals();
    raise(SIGTERM);
    EXPECT_TRUE(usertest::PumpUntil([&] { return !IsWindow(shown); }));
    signal(SIGTERM, SIG_DFL);  // a second one would end the process at once
    signal(SIGINT, SIG_DFL);
    EXPECT_EQ(TheRecorder().Of(WM_CLOSE).size(), 1u);
    EXPECT_EQ(TheRecorder().Of(WM_CLOSE).front().hwnd, shown);
    EXPECT_TRUE(IsWindow(hidden));
    DestroyWindow(hidden);
}

TEST(UserSignals, TermReachesAGetMessageThatWaitsWithoutATimeOut) {
    RecordingClass cls;
    HWND shown = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    usertest::PumpPending();
    platform::InstallCloseSignals();
    std::thread killer([] {
        Sleep(50);
        kill(getpid(), SIGTERM);
    });
    usertest::Watchdog watchdog(5000);
    MSG msg;
    do ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    while (msg.message != WM_CLOSE && msg.message != usertest::kWatchdogMessage);
    killer.join();
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(msg.hwnd, shown);
    DestroyWindow(shown);
}
