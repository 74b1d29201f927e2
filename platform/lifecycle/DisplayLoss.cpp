#include "lifecycle/DisplayLoss.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <windows.h>

#include "user/UserState.h"

namespace platform::user {

namespace {

std::atomic<bool> lost{false};

[[noreturn]] void EndNow() {
    std::fflush(nullptr);
    _exit(kDisplayLostExitCode);
}

// The forced end takes no lock and runs no exit handler, so nothing it waits for can hold it up.
void ArmForcedEnd() {
    try {
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(kDisplayLossCloseMs));
            EndNow();
        }).detach();
    } catch (...) {
        EndNow();
    }
}

}  // namespace

void CloseForLostDisplay(const std::string& what) {
    if (lost.exchange(true)) return;
    std::fprintf(stderr, "nimbolux: lost the connection to %s; closing\n",
                 what.empty() ? "the display" : what.c_str());
    ArmForcedEnd();
    std::vector<HWND> shown;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        for (Window* top : State().topLevels)
            if (top->IsVisibleFlag()) shown.push_back(top->handle);
    }
    for (HWND hwnd : shown) PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

bool DisplayWasLost() {
    return lost.load();
}

}  // namespace platform::user
