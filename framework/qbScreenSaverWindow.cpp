#include "framework/qbScreenSaverWindow.h"

#include <cstdlib>

qbScreenSaverWindow::qbScreenSaverWindow()
    : qbWindow(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
               GetSystemMetrics(SM_CYSCREEN), 1) {
    startTime = GetTickCount();
    mousePositionSaved = 0;
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    ShowCursor(FALSE);
}

qbScreenSaverWindow::~qbScreenSaverWindow() {
    ShowCursor(TRUE);
}

void qbScreenSaverWindow::OnDestroyed() {
    PostQuitMessage(0);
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
