// System metrics, system colours and system parameters: the screen comes from the backend, the
// rest are the classic values controls and dialogs are laid out with, scaled to the display's
// resolution where they follow the text.
#include <windows.h>

#include <atomic>

#include "user/WindowOps.h"

using namespace platform::user;

namespace {

std::atomic<bool> screenSaverRunning{false};

}  // namespace

namespace {

// Sizes that follow the text (scroll bars, captions) grow with the display's resolution from
// their classic values at 96 dots per inch; lines, edges, icons and cursors keep their sizes.
int FollowingDpi(int classic) {
    const int dpi = BackendScreen().dpiY;
    return dpi > 96 ? MulDiv(classic, dpi, 96) : classic;
}

}  // namespace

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
            return BackendScreen().height - FollowingDpi(19);
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return FollowingDpi(16);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYCAPTION:
        case SM_CYMENU:
            return FollowingDpi(19);
        case SM_CXBORDER:
        case SM_CYBORDER:
        case SM_MOUSEPRESENT:
        case SM_MOUSEWHEELPRESENT:
        case SM_CMONITORS:
            return 1;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXDLGFRAME:  // NOLINT(bugprone-branch-clone): a frame and a button count, 3 each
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
            return FollowingDpi(112);
        case SM_CYMIN:
            return FollowingDpi(27);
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
