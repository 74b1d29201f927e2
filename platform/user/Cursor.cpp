// The cursor (display count, position, shape) and the system's icons and beep.
#include <windows.h>

#include <algorithm>

#include "resources/Icon.h"
#include "user/BackendAccess.h"
#include "user/Cursor.h"
#include "user/Input.h"
#include "user/UserState.h"
#include "user/WindowOps.h"

using namespace platform::user;

namespace {

std::mutex cursorLock;  // the display count and the backend's visibility change together
int displayCount = 0;
HCURSOR currentCursor = nullptr;

}  // namespace

namespace platform::user {

ScreenInfo BackendScreen() {
    BackendTurn backend;
    return backend->Screen();
}

}  // namespace platform::user

void platform::RestoreCursor() {
    std::lock_guard<std::mutex> hold(cursorLock);
    if (displayCount >= 0) return;
    displayCount = 0;
    BackendTurn backend;
    backend->SetCursorVisible(true);
}

// The cursor shows while the display count is 0 or more.
int WINAPI ShowCursor(BOOL show) {
    std::lock_guard<std::mutex> hold(cursorLock);
    int before = displayCount;
    displayCount += show ? 1 : -1;
    if ((before < 0) != (displayCount < 0)) {
        BackendTurn backend;
        backend->SetCursorVisible(displayCount >= 0);
    }
    return displayCount;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    POINT at;
    {
        BackendTurn backend;
        at = backend->CursorPos();
    }
    std::lock_guard<std::mutex> hold(State().lock);
    NoteCursorPos(at);
    *point = at;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    platform::ScreenInfo screen = BackendScreen();
    x = std::clamp(x, 0, std::max(0, screen.width - 1));
    y = std::clamp(y, 0, std::max(0, screen.height - 1));
    {
        BackendTurn backend;
        backend->WarpCursor(x, y);
    }
    std::lock_guard<std::mutex> hold(State().lock);
    NoteCursorPos(POINT{x, y});
    return TRUE;
}

// System cursors and icons are tokens: nothing draws them, but they are valid and distinct.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name) || !name) return nullptr;
    return reinterpret_cast<HCURSOR>(const_cast<LPSTR>(name));
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (instance) return platform::resources::LoadProgramIcon(instance, name);
    if (!IS_INTRESOURCE(name) || !name) return nullptr;
    return reinterpret_cast<HICON>(const_cast<LPSTR>(name));
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    std::lock_guard<std::mutex> hold(cursorLock);
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    return previous;
}

BOOL WINAPI MessageBeep(UINT) {
    BackendTurn backend;
    backend->Beep();
    return TRUE;
}
