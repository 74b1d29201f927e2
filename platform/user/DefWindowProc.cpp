// The default window procedure: what a window does with a message its own procedure leaves.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "kernel/LastError.h"
#include "user/BackendAccess.h"
#include "user/UserState.h"

using namespace platform::user;

namespace {

// The class brush paints the background; COLOR_xxx + 1 stands for a system colour.
LRESULT EraseBackground(HWND hwnd, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd, GCL_HBRBACKGROUND));
    if (!brush || !dc) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value <= COLOR_INFOBK + 1) {
        HBRUSH system = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
        FillRect(dc, &client, system);
        DeleteObject(system);
    } else {
        FillRect(dc, &client, brush);
    }
    return 1;
}

bool FocusInside(HWND hwnd) {
    HWND focus = GetFocus();
    return focus && (focus == hwnd || IsChild(hwnd, focus));
}

// A top-level window's new title reaches the window manager, outside the lock: the backend may
// wait for the GUI thread's turn.
LRESULT SetText(HWND hwnd, LPARAM lParam) {
    platform::NativeWindow native = 0;
    std::string title;
    const LRESULT done = platform::Guarded(LRESULT{FALSE}, [&]() -> LRESULT {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window) return FALSE;
        window->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (!window->IsChild() && window->native) {
            native = window->native;
            title = window->text;
        }
        return TRUE;
    });
    if (native) {
        BackendTurn backend;
        backend->SetTopLevelTitle(native, title);
    }
    return done;
}

LRESULT Text(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) return SetText(hwnd, lParam);
    LockedWindow window(hwnd, LockedWindow::kSilent);
    if (!window) return 0;
    switch (message) {
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPSTR>(lParam);
            if (!buffer || wParam == 0) return 0;
            std::size_t count = std::min(window->text.size(), static_cast<std::size_t>(wParam - 1));
            std::memcpy(buffer, window->text.data(), count);
            buffer[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        default:
            return static_cast<LRESULT>(window->text.size());
    }
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 asks the top-level window to close.
            if (wParam == VK_F4 && (lParam & (1L << 29))) {
                HWND top = hwnd;
                while (GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
                PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !FocusInside(hwnd)) SetFocus(hwnd);
            return 0;
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return Text(hwnd, message, wParam, lParam);
        // Each message answers its own documented value; that several are 1 or 0 is chance.
        case WM_NCHITTEST:  // NOLINT(bugprone-branch-clone)
            return HTCLIENT;
        case WM_MOUSEACTIVATE:
            return MA_ACTIVATE;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_SETCURSOR:  // NOLINT(bugprone-branch-clone)
            return FALSE;
        default:
            return 0;
    }
}
