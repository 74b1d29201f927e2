// The cursor (display count, position), system metrics and colours, and the small calls of
// the system: SystemParametersInfoA, MessageBeep, LoadCursorA and LoadIconA.
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "user/BackendAccess.h"
#include "user/CloseSignals.h"
#include "user/Input.h"
#include "user/UserState.h"
#include "user/WindowOps.h"

using namespace platform::user;

namespace {

std::mutex cursorLock;  // the display count and the backend's visibility change together
int displayCount = 0;
HCURSOR currentCursor = nullptr;
std::atomic<bool> screenSaverRunning{false};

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
    if (instance || !IS_INTRESOURCE(name) || !name) return nullptr;
    return reinterpret_cast<HICON>(const_cast<LPSTR>(name));
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    std::lock_guard<std::mutex> hold(cursorLock);
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    return previous;
}

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXVIRTUALSCREEN:
            return BackendScreen().width;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
            return BackendScreen().height;
        case SM_CYFULLSCREEN:
            return BackendScreen().height - 19;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYCAPTION:
        case SM_CYMENU:
            return 19;
        case SM_CXBORDER:
        case SM_CYBORDER:
        case SM_MOUSEPRESENT:
        case SM_MOUSEWHEELPRESENT:
        case SM_CMONITORS:
            return 1;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CMOUSEBUTTONS:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXMIN:
            return 112;
        case SM_CYMIN:
            return 27;
        default:
            return 0;
    }
}

BOOL WINAPI SystemParametersInfoA(UINT action, UINT uiParam, LPVOID pvParam, UINT) {
    switch (action) {
        case SPI_SETSCREENSAVERRUNNING: {
            bool previous = screenSaverRunning.exchange(uiParam != 0);
            if (pvParam) *static_cast<BOOL*>(pvParam) = previous;
            return TRUE;
        }
        case SPI_GETSCREENSAVERRUNNING:
            if (!pvParam) return FALSE;
            *static_cast<BOOL*>(pvParam) = screenSaverRunning.load();
            return TRUE;
        case SPI_GETWORKAREA: {
            if (!pvParam) return FALSE;
            platform::ScreenInfo screen = BackendScreen();
            *static_cast<RECT*>(pvParam) = RECT{0, 0, screen.width, screen.height};
            return TRUE;
        }
        default:
            return FALSE;
    }
}

BOOL WINAPI MessageBeep(UINT) {
    BackendTurn backend;
    backend->Beep();
    return TRUE;
}

// The classic three-dimensional scheme.
DWORD WINAPI GetSysColor(int index) {
    static const COLORREF colours[] = {
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
        RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),
        RGB(255, 255, 225)};
    if (index < 0 || index >= static_cast<int>(sizeof(colours) / sizeof(colours[0]))) return 0;
    return colours[index];
}
