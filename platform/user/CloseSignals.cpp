#include "user/CloseSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include <windows.h>

#include "user/BackendAccess.h"
#include "user/UserState.h"

namespace platform {

namespace {

std::atomic<int> signalsReceived{0};
std::atomic<int> signalsAnswered{0};

// A hidden cursor belongs to our own windows, which the display drops when the process ends, so
// the immediate exit of a second signal leaves the cursor visible without further work.
void OnCloseSignal(int signal) {
    if (signalsReceived.fetch_add(1) > 0) _exit(128 + signal);
    if (Backend* backend = user::StartedBackend()) backend->Wake();
}

}  // namespace

void InstallCloseSignals() {
    signalsReceived.store(0);
    signalsAnswered.store(0);
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

namespace user {

void AnswerCloseSignals() {
    int received = signalsReceived.load();
    if (signalsAnswered.exchange(received) == received) return;
    std::vector<HWND> visible;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        for (Window* top : State().topLevels)
            if (top->IsVisibleFlag()) visible.push_back(top->handle);
    }
    for (HWND hwnd : visible) PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace user

}  // namespace platform
