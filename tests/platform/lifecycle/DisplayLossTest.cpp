// A display that goes away under the program: the program is told once, its shown windows are
// asked to close, no further call reaches the lost backend, a thread in the middle of cursor calls
// is not held up, and a program that does not close is ended. Each case runs in a child process,
// since a lost display stays lost for the rest of the process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <windows.h>

#include "backend/headless/Headless.h"
#include "lifecycle/DisplayLoss.h"
#include "user/BackendAccess.h"
#include "user/Support.h"

namespace {

constexpr int kQuitCode = 7;

LRESULT CALLBACK CloseOnRequest(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        PostQuitMessage(kQuitCode);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK IgnoreClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND ShowWindowOfProc(WNDPROC proc) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = proc;
    cls.lpszClassName = "DisplayLossTest";
    RegisterClassA(&cls);
    HWND hwnd = CreateWindowExA(0, "DisplayLossTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48,
                                nullptr, nullptr, nullptr, nullptr);
    usertest::PumpPending();
    return hwnd;
}

// Exits 0 when everything held: the loop ended through the window's own close, the thread in
// cursor calls went on, and the lost backend saw no more windows go.
[[noreturn]] void CloseInOrder() {
    if (!ShowWindowOfProc(CloseOnRequest)) _exit(20);
    const std::size_t listed = platform::headless::Windows().size();
    std::atomic<bool> stop{false};
    std::thread cursorUser([&] {
        while (!stop.load()) {
            POINT at;
            GetCursorPos(&at);
            SetCursorPos(at.x + 1, at.y);
        }
    });
    platform::headless::LoseDisplay();
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    stop.store(true);
    cursorUser.join();
    if (msg.wParam != kQuitCode) _exit(21);
    if (!platform::user::DisplayWasLost()) _exit(22);
    // The window went, but its destruction never reached the lost screen.
    if (platform::headless::Windows().size() != listed) _exit(23);
    HWND late = CreateWindowExA(0, "DisplayLossTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8,
                                nullptr, nullptr, nullptr, nullptr);
    if (late) _exit(24);  // nothing can be shown any more
    _exit(0);
}

[[noreturn]] void IgnoreTheCloseRequest() {
    ShowWindowOfProc(IgnoreClose);
    platform::headless::LoseDisplay();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    _exit(30);  // a quit message nobody posted
}

// The display goes while a message box waits for its answer: the box's modal loop ends as for
// its close box, with Cancel, and the program then goes on to end.
[[noreturn]] void LoseUnderAMessageBox() {
    SetTimer(nullptr, 0, 50,
             [](HWND, UINT, UINT_PTR, DWORD) { platform::headless::LoseDisplay(); });
    const int answer = MessageBoxA(nullptr, "Lose the display?", "Display", MB_OKCANCEL);
    if (!platform::user::DisplayWasLost()) _exit(40);
    _exit(answer == IDCANCEL ? 0 : 41);
}

class UserDisplayLoss : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(UserDisplayLoss, ClosesTheShownWindowsInOrderAndSaysSoOnce) {
    EXPECT_EXIT(CloseInOrder(), ::testing::ExitedWithCode(0),
                "^nimbolux: lost the connection to the headless screen; closing\n$");
}

TEST_F(UserDisplayLoss, EndsAProgramThatDoesNotClose) {
    EXPECT_EXIT(IgnoreTheCloseRequest(),
                ::testing::ExitedWithCode(platform::user::kDisplayLostExitCode),
                "lost the connection");
}

TEST_F(UserDisplayLoss, EndsAModalDialogAsItsCancel) {
    EXPECT_EXIT(LoseUnderAMessageBox(), ::testing::ExitedWithCode(0), "lost the connection");
}

// An exit path run from inside a backend call (the way Xlib ends a process) takes turns too.
TEST(UserBackendTurn, ATurnInsideATurnOfTheSameThreadGoesOnAtOnce) {
    auto nested = std::make_shared<std::promise<void>>();
    std::future<void> done = nested->get_future();
    // Detached, so that a hang fails the test instead of hanging it; the turns end before the
    // signal, so the process never exits under a thread still inside them.
    std::thread([nested] {
        {
            platform::user::BackendTurn outer;
            platform::user::BackendTurn inner;
            inner->Screen();
        }
        nested->set_value();
    }).detach();
    EXPECT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

}  // namespace
