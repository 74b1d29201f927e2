// WM_CTLCOLOR*: asking a control's parent for its colours, and the system's defaults.
#include "user/controls/ControlColour.h"

#include <array>
#include <mutex>

namespace platform::user::controls {

namespace {

// One solid brush per system colour, made on first use and kept for the process.
HBRUSH SystemBrush(int index) {
    static std::mutex lock;
    static std::array<HBRUSH, COLOR_INFOBK + 1> brushes{};
    std::lock_guard<std::mutex> hold(lock);
    if (!brushes[index]) brushes[index] = CreateSolidBrush(GetSysColor(index));
    return brushes[index];
}

bool OnWindowColour(int kind) {
    return kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX;
}

}  // namespace

HBRUSH DefaultControlColours(HDC dc, int kind) {
    const int background = OnWindowColour(kind) ? COLOR_WINDOW : COLOR_BTNFACE;
    if (dc) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
    }
    return SystemBrush(background);
}

// The defaults go on the DC first, so a parent that changes only some colours keeps the rest.
HBRUSH ControlColours(HWND control, HDC dc, int kind) {
    HBRUSH fallback = DefaultControlColours(dc, kind);
    HWND parent = GetParent(control);
    if (parent && kind >= CTLCOLOR_MSGBOX && kind <= CTLCOLOR_STATIC) {
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, static_cast<UINT>(WM_CTLCOLORMSGBOX + kind),
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        if (brush) return brush;
    }
    return fallback;
}

}  // namespace platform::user::controls
