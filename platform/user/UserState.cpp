#include "user/UserState.h"

namespace platform::user {

UserState& State() {
    // Never destroyed: threads that outlive main (ending, or abandoned by TerminateThread) may
    // still take the lock and unlink their windows while the process exits.
    static UserState& state = *new UserState;
    return state;
}

LockedWindow::LockedWindow(HWND hwnd) : LockedWindow(hwnd, kSilent) {
    if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
}

LockedWindow::LockedWindow(HWND hwnd, Silent)
    : hold(State().lock), window(State().windows.Find(hwnd)) {}

}  // namespace platform::user
