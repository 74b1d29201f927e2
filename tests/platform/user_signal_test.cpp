// SIGTERM closes the program in order: the GUI thread, woken by the handler, asks its visible
// top-level windows to close, and their own WM_CLOSE handling runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <windows.h>

#include "user/CloseSignals.h"
#include "user_support.h"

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
