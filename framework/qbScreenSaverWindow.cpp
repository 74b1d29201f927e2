#include "framework/qbScreenSaverWindow.h"

#include <cstdlib>
#include <cstring>

qbScreenSaverWindow::qbScreenSaverWindow()
    : qbWindow(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
               GetSystemMetrics(SM_CYSCREEN), 1) {
    startTime = GetTickCount();
    mousePositionSaved = 0;
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    ShowCursor(FALSE);
    // Drawing for nobody wastes the machine: the display's state says when no one can see the
    // window.
    if (hwnd)
        displayNotice = RegisterPowerSettingNotification(hwnd, &GUID_SESSION_DISPLAY_STATUS,
                                                         DEVICE_NOTIFY_WINDOW_HANDLE);
}

qbScreenSaverWindow::~qbScreenSaverWindow() {
    StopDisplayNotices();
    ShowCursor(TRUE);
}

void qbScreenSaverWindow::OnDestroyed() {
    StopDisplayNotices();
    PostQuitMessage(0);
}

void qbScreenSaverWindow::OnViewerChanged(bool canSee) {
    (void)canSee;
}

void qbScreenSaverWindow::StopDisplayNotices() {
    if (!displayNotice) return;
    UnregisterPowerSettingNotification(displayNotice);
    displayNotice = nullptr;
}

BOOL qbScreenSaverWindow::OnPowerBroadcast(WPARAM event, LPARAM setting, LRESULT* result) {
    const auto* notice = reinterpret_cast<const POWERBROADCAST_SETTING*>(setting);
    if (event != PBT_POWERSETTINGCHANGE || !notice || notice->DataLength < sizeof(DWORD) ||
        !(IsEqualGUID(notice->PowerSetting, GUID_SESSION_DISPLAY_STATUS) ||
          IsEqualGUID(notice->PowerSetting, GUID_CONSOLE_DISPLAY_STATE)))
        return 0;
    DWORD state = 0;
    std::memcpy(&state, notice->Data, sizeof state);
    // 0 off, 1 on, 2 dimmed: a dimmed display still shows the picture.
    OnViewerChanged(state != 0);
    *result = TRUE;
    return 1;
}

int qbScreenSaverWindow::Run() {
    MSG msg = {};
    // GetMessageA returns -1 on failure (no such window); that ends the loop as well.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

bool qbScreenSaverWindow::GracePeriodOver() const {
    // Unsigned difference: right across the tick counter's wrap.
    return GetTickCount() - startTime > kGracePeriodMs;
}

void qbScreenSaverWindow::CheckMouseMovement() {
    // The system's cursor position, not the message's, against the one reference taken at the
    // first movement after the grace period: slow movements add up.
    POINT position;
    if (!GetCursorPos(&position)) return;
    if (!mousePositionSaved) {
        savedMousePosition = position;
        mousePositionSaved = 1;
        return;
    }
    LONG distance =
        std::labs(position.x - savedMousePosition.x) + std::labs(position.y - savedMousePosition.y);
    if (distance > kMouseTolerance) PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

BOOL qbScreenSaverWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (GracePeriodOver()) PostMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case WM_SYSCOMMAND:
            if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) {
                *result = 0;
                return 1;
            }
            break;
        case WM_MOUSEMOVE:
            if (GracePeriodOver()) CheckMouseMovement();
            break;
        case WM_POWERBROADCAST:
            if (OnPowerBroadcast(wParam, lParam, result)) return 1;
            break;
        default:
            break;
    }
    return qbWindow::HandleMessage(msg, wParam, lParam, result);
}

void qbScreenSaverWindow::NudgeCursor() {
    POINT position;
    if (!GetCursorPos(&position)) return;
    SetCursorPos(position.x + 1, position.y + 1);
    SetCursorPos(position.x, position.y);
}
