// SetScrollRange and its siblings for SB_CTL: messages to the scroll bar control itself.
#include <windows.h>

namespace {

bool IsControlBar(HWND hwnd, int bar) {
    if (bar != SB_CTL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

}  // namespace

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!IsControlBar(hwnd, bar)) return FALSE;
    SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos),
                 static_cast<LPARAM>(maxPos));
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    if (!minPos || !maxPos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *minPos = *maxPos = 0;
    if (!IsControlBar(hwnd, bar)) return FALSE;
    SendMessageA(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos),
                 reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (!IsControlBar(hwnd, bar)) return 0;
    return static_cast<int>(
        SendMessageA(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw ? TRUE : FALSE));
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    if (!IsControlBar(hwnd, bar)) return 0;
    return static_cast<int>(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
}
