// Tab order and groups (GetNextDlgTabItem, GetNextDlgGroupItem) and focus moves in a dialog.
#include "user/dialog/DialogNavigation.h"

#include <algorithm>

#include "kernel/LastError.h"
#include "user/UserState.h"

namespace platform::dialog {

namespace {

struct ControlInfo {
    HWND hwnd;
    DWORD style;
};

std::vector<ControlInfo> Controls(HWND dialog) {
    using namespace platform::user;
    std::vector<ControlInfo> out;
    LockedWindow window(dialog);
    if (!window) return out;
    for (Window* child : window->children) out.push_back({child->handle, child->style});
    return out;
}

bool Reachable(const ControlInfo& control) {
    return (control.style & WS_VISIBLE) && !(control.style & WS_DISABLED);
}

std::ptrdiff_t IndexOf(const std::vector<ControlInfo>& controls, HWND hwnd) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].hwnd == hwnd) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

bool IsPushButton(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SetButtonDefault(HWND button, bool isDefault) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE));
    DWORD type = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((style & BS_TYPEMASK) == type) return;
    SendMessageA(button, BM_SETSTYLE, LOWORD((style & ~BS_TYPEMASK) | type), TRUE);
}

}  // namespace

std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> out;
    for (const ControlInfo& control : Controls(dialog)) out.push_back(control.hwnd);
    return out;
}

UINT DialogCode(HWND control, WPARAM key, const MSG* msg) {
    if (!control) return 0;
    return static_cast<UINT>(
        SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)));
}

void ShowDefaultButton(HWND dialog, HWND focus) {
    const UINT focusCode = IsChild(dialog, focus) ? DialogCode(focus) : 0;
    HWND wanted = nullptr;
    if (IsPushButton(focusCode)) {
        wanted = focus;
    } else {
        LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(defId) == DC_HASDEFID) wanted = GetDlgItem(dialog, LOWORD(defId));
    }
    for (HWND control : DialogControls(dialog)) {
        UINT code = DialogCode(control);
        if (!IsPushButton(code)) continue;
        const bool shown = (code & DLGC_DEFPUSHBUTTON) != 0;
        if (shown != (control == wanted)) SetButtonDefault(control, control == wanted);
    }
}

void FocusDialogControl(HWND dialog, HWND control) {
    if (!control) return;
    HWND before = GetFocus();
    if (DialogCode(control) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
    if (before != control) SetFocus(control);
    ShowDefaultButton(dialog, GetFocus());
}

}  // namespace platform::dialog

using namespace platform::dialog;

// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping around;
// from the start (or the end) when `control` is null.
static HWND GetNextDlgTabItemUnguarded(HWND dialog, HWND control, BOOL previous) {
    std::vector<ControlInfo> controls = Controls(dialog);
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    if (count == 0) return nullptr;
    std::ptrdiff_t start = control ? IndexOf(controls, control) : -1;
    if (control && start < 0) return nullptr;
    if (start < 0) start = previous ? 0 : count - 1;
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        std::ptrdiff_t i = ((start + (previous ? -step : step)) % count + count) % count;
        if (Reachable(controls[i]) && (controls[i].style & WS_TABSTOP)) return controls[i].hwnd;
    }
    return control;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return platform::Guarded(HWND{},
                             [&] { return GetNextDlgTabItemUnguarded(dialog, control, previous); });
}

// The next (or previous) visible, enabled control of `control`'s group, wrapping around within
// it. A group starts at a control with WS_GROUP and runs up to the next one.
static HWND GetNextDlgGroupItemUnguarded(HWND dialog, HWND control, BOOL previous) {
    std::vector<ControlInfo> controls = Controls(dialog);
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    if (count == 0) return nullptr;
    std::ptrdiff_t at = control ? IndexOf(controls, control) : 0;
    if (at < 0) return nullptr;
    std::ptrdiff_t first = at;
    while (first > 0 && !(controls[first].style & WS_GROUP)) --first;
    std::ptrdiff_t end = at + 1;
    while (end < count && !(controls[end].style & WS_GROUP)) ++end;
    const std::ptrdiff_t size = end - first;
    for (std::ptrdiff_t step = 1; step <= size; ++step) {
        std::ptrdiff_t offset = ((at - first + (previous ? -step : step)) % size + size) % size;
        if (Reachable(controls[first + offset])) return controls[first + offset].hwnd;
    }
    return control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    return platform::Guarded(
        HWND{}, [&] { return GetNextDlgGroupItemUnguarded(dialog, control, previous); });
}
