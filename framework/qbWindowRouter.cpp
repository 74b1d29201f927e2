// qbWindow's message router: one switch that unpacks each message into its virtual operation,
// the paint handling, and the do-nothing defaults of the operations.
#include "framework/qbWindow.h"

namespace {

// Mouse positions are signed: left of or above the client area they are negative.
int MouseX(LPARAM lParam) {
    return static_cast<short>(LOWORD(lParam));
}
int MouseY(LPARAM lParam) {
    return static_cast<short>(HIWORD(lParam));
}

// 0 left, 1 middle, 2 right, given the left and middle forms of the message.
int ButtonOf(UINT msg, UINT leftMessage, UINT middleMessage) {
    return msg == leftMessage ? 0 : msg == middleMessage ? 1 : 2;
}

}  // namespace

BOOL qbWindow::OnCommand(int, int, HWND) {
    return 0;
}
void qbWindow::Draw(HDC, RECT*) {}
void qbWindow::OnFocus(int) {}
void qbWindow::OnInitMenu(HMENU) {}
void qbWindow::OnMenuSelect(int, int, HMENU) {}
void qbWindow::OnButtonDown(int, int, int) {}
void qbWindow::OnMouseMove(int, int) {}
void qbWindow::OnButtonUp(int, int, int) {}
void qbWindow::OnDoubleClick(int, int, int) {}
void qbWindow::OnSize(int, int) {}
void qbWindow::OnPaint(HDC dc, RECT* rect) {
    Draw(dc, rect);
}

BOOL qbWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (msg) {
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 1;
        case WM_SETFOCUS:
            OnFocus(1);
            return 1;
        case WM_KILLFOCUS:
            OnFocus(0);
            return 1;
        case WM_PAINT:
            // Without a bound window there is nothing of ours to paint; the default procedure
            // validates the region.
            if (!hwnd) return 0;
            HandlePaint();
            return 1;
        case WM_CLOSE:
            return OnClose();
        case WM_SYSCOLORCHANGE:
            Ctl3dColorChange();
            return 1;
        case WM_COMMAND:
            return OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_INITMENU:
            OnInitMenu(reinterpret_cast<HMENU>(wParam));
            return 1;
        case WM_MENUSELECT:
            OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
            return 1;
        case WM_MOUSEMOVE:
            OnMouseMove(MouseX(lParam), MouseY(lParam));
            return 1;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
            OnButtonDown(ButtonOf(msg, WM_LBUTTONDOWN, WM_MBUTTONDOWN), MouseX(lParam),
                         MouseY(lParam));
            return 1;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP:
            OnButtonUp(ButtonOf(msg, WM_LBUTTONUP, WM_MBUTTONUP), MouseX(lParam), MouseY(lParam));
            return 1;
        case WM_LBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            OnDoubleClick(ButtonOf(msg, WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK), MouseX(lParam),
                          MouseY(lParam));
            return 1;
        default:
            return 0;
    }
}

void qbWindow::HandlePaint() {
    RECT rect;
    if (GetUpdateRect(hwnd, &rect, FALSE)) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        OnPaint(dc, &rect);
        EndPaint(hwnd, &paint);
    } else {
        GetClientRect(hwnd, &rect);
        HDC dc = GetDC(hwnd);
        OnPaint(dc, &rect);
        ReleaseDC(hwnd, dc);
    }
}
