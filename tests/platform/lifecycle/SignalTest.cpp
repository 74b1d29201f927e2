// SIGTERM closes the program in order: the GUI thread, woken by the handler, asks its visible
// top-level windows to close, and their own WM_CLOSE handling runs. Signals that follow while the
// close runs are the same request; only a close that hangs past its grace period is cut short.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <thread>

#include <windows.h>

#include "lifecycle/CloseRequest.h"
#include "lifecycle/CloseSignals.h"
#include "user/Support.h"

using platform::user::CloseRequest;
using usertest::RecordingClass;
using usertest::TheRecorder;

namespace {

void RestoreDefaultSignals() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

}  // namespace

TEST(CloseRequest, LaterSignalsJoinTheFirstUntilItsGracePeriodEnds) {
    CloseRequest request;
    EXPECT_EQ(request.Receive(1000), CloseRequest::Answer::StartClose);
    EXPECT_EQ(request.Receive(1000), CloseRequest::Answer::AlreadyClosing);
    EXPECT_EQ(request.Receive(1000 + CloseRequest::kGraceMs - 1),
              CloseRequest::Answer::AlreadyClosing);
    EXPECT_EQ(request.Receive(1000 + CloseRequest::kGraceMs), CloseRequest::Answer::ExitNow);
}

TEST(CloseRequest, IsTakenOnceAndCanBePutBack) {
    CloseRequest request;
    EXPECT_FALSE(request.TakePending());
    request.Receive(0);
    request.Receive(1);
    EXPECT_TRUE(request.TakePending());
    EXPECT_FALSE(request.TakePending());
    request.PutBack();
    EXPECT_TRUE(request.TakePending());
    request.Reset();
    EXPECT_EQ(request.Receive(5), CloseRequest::Answer::StartClose);
}

TEST(UserSignals, TermAsksVisibleTopLevelWindowsToClose) {
    RecordingClass cls;
    HWND shown = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND hidden = cls.Create(WS_POPUP, 0, 0, 10, 10);
    usertest::PumpPending();
    platform::InstallCloseSignals();
    raise(SIGTERM);
    EXPECT_TRUE(usertest::PumpUntil([&] { return !IsWindow(shown); }));
    RestoreDefaultSignals();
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
    RestoreDefaultSignals();
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(msg.hwnd, shown);
    DestroyWindow(shown);
}

// `timeout` signals the process and then its group: the second TERM arrives during the close.
TEST(UserSignals, TermsInQuickSuccessionAskForOneOrderlyClose) {
    RecordingClass cls;
    HWND shown = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    usertest::PumpPending();
    platform::InstallCloseSignals();
    raise(SIGTERM);
    raise(SIGTERM);
    raise(SIGINT);
    EXPECT_TRUE(usertest::PumpUntil([&] { return !IsWindow(shown); }));
    raise(SIGTERM);
    usertest::PumpPending();
    RestoreDefaultSignals();
    EXPECT_EQ(TheRecorder().Of(WM_CLOSE).size(), 1u);
}

// A request that comes before any window shows is answered once one does.
TEST(UserSignals, TermBeforeAnyWindowShowsClosesTheFirstOneShown) {
    RecordingClass cls;
    HWND later = cls.Create(WS_POPUP, 0, 0, 10, 10);
    usertest::PumpPending();
    platform::InstallCloseSignals();
    raise(SIGTERM);
    usertest::PumpPending();
    EXPECT_TRUE(TheRecorder().Of(WM_CLOSE).empty());
    ShowWindow(later, SW_SHOW);
    EXPECT_TRUE(usertest::PumpUntil([&] { return !IsWindow(later); }));
    RestoreDefaultSignals();
    EXPECT_EQ(TheRecorder().Of(WM_CLOSE).size(), 1u);
}
