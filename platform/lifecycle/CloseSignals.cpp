#include "lifecycle/CloseSignals.h"

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's, for sigaction
#include <unistd.h>

#include <cstdint>
#include <vector>

#include <windows.h>

#include "kernel/Clock.h"
#include "lifecycle/CloseRequest.h"
#include "user/BackendAccess.h"
#include "user/UserState.h"

namespace platform {

namespace {

user::CloseRequest closeRequest;

// A hidden cursor belongs to our own windows, which the display drops when the process ends, so
// the immediate exit of a close that hangs leaves the cursor visible without further work.
void OnCloseSignal(int signal) {
    switch (closeRequest.Receive(static_cast<std::int64_t>(MonotonicMs()))) {
        case user::CloseRequest::Answer::ExitNow:
            _exit(128 + signal);
        case user::CloseRequest::Answer::AlreadyClosing:
            return;
        case user::CloseRequest::Answer::StartClose:
            break;
    }
    if (Backend* backend = user::StartedBackend()) backend->Wake();
}

}  // namespace

void InstallCloseSignals() {
    closeRequest.Reset();
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

namespace user {

void AnswerCloseSignals() {
    if (!closeRequest.TakePending()) return;
    std::vector<HWND> visible;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        for (Window* top : State().topLevels)
            if (top->IsVisibleFlag()) visible.push_back(top->handle);
    }
    // A request that arrives before any window is shown waits for one.
    if (visible.empty()) closeRequest.PutBack();
    for (HWND hwnd : visible) PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace user

}  // namespace platform
