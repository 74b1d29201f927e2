// IsDialogMessageA: the keyboard of a dialog. Tab and Shift+Tab walk the tab stops, arrows walk
// a group, Enter presses the default (or the focused) push button, Esc presses Cancel, and a
// mnemonic (Alt+letter, or the letter alone where the focused control takes no characters)
// moves to the control after its static or presses its button. A control claims keys for
// itself through WM_GETDLGCODE. Every other message of the dialog is translated and dispatched.
#include <windows.h>

#include <strings.h>

#include <algorithm>
#include <string>

#include "kernel/LastError.h"
#include "user/dialog/DialogNavigation.h"
#include "user/dialog/Mnemonic.h"

using namespace platform::dialog;

namespace {

// The dialog's own control that holds `hwnd` (a control may be made of windows of its own).
HWND ControlOf(HWND dialog, HWND hwnd) {
    while (hwnd && hwnd != dialog) {
        HWND parent = GetParent(hwnd);
        if (parent == dialog) return hwnd;
        if (!(GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
        hwnd = parent;
    }
    return nullptr;
}

bool IsPushButton(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void Press(HWND dialog, int id, HWND button) {
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void PressDefault(HWND dialog, HWND control, UINT code) {
    if (control && IsPushButton(code)) {
        Press(dialog, GetDlgCtrlID(control), control);
        return;
    }
    LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    Press(dialog, id, GetDlgItem(dialog, id));
}

void PressCancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(cancel));
}

void MoveInGroup(HWND dialog, HWND control, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, control, previous);
    if (!next || next == control) return;
    FocusDialogControl(dialog, next);
    const DWORD type = static_cast<DWORD>(GetWindowLongPtrA(next, GWL_STYLE)) & BS_TYPEMASK;
    if ((DialogCode(next) & DLGC_RADIOBUTTON) && type == BS_AUTORADIOBUTTON)
        SendMessageA(next, BM_CLICK, 0, 0);
}

bool Key(HWND dialog, const MSG& msg) {
    HWND control = ControlOf(dialog, msg.hwnd);
    const UINT code = DialogCode(msg.hwnd, msg.wParam, &msg);
    if (code & DLGC_WANTALLKEYS) return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            FocusDialogControl(dialog, GetNextDlgTabItem(dialog, control, shift));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            MoveInGroup(dialog, control, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
            return true;
        case VK_RETURN:
            PressDefault(dialog, control, code);
            return true;
        case VK_ESCAPE:
            PressCancel(dialog);
            return true;
        default:
            return false;
    }
}

std::string TextOf(HWND hwnd) {
    std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthA(hwnd))) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsNoPrefixStatic(HWND control) {
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    return strcasecmp(name, "STATIC") == 0 && (GetWindowLongPtrA(control, GWL_STYLE) & SS_NOPREFIX);
}

// The control whose mnemonic is `key`, searched after `from` and around, so that a repeated key
// visits every control that shares it.
HWND FindMnemonic(HWND dialog, HWND from, unsigned char key) {
    std::vector<HWND> controls = DialogControls(dialog);
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == from) start = i + 1;
    for (std::size_t n = 0; n < controls.size(); ++n) {
        HWND control = controls[(start + n) % controls.size()];
        if (!IsWindowVisible(control)) continue;
        const UINT code = DialogCode(control);
        if (!(code & DLGC_STATIC) && !IsWindowEnabled(control)) continue;
        if (IsNoPrefixStatic(control)) continue;
        if (MnemonicOf(TextOf(control)) == key) return control;
    }
    return nullptr;
}

void ActOnMnemonic(HWND dialog, HWND control) {
    const UINT code = DialogCode(control);
    if (code & DLGC_STATIC) {
        HWND next = GetNextDlgTabItem(dialog, control, FALSE);
        if (next && next != control) FocusDialogControl(dialog, next);
    } else if (IsPushButton(code)) {
        Press(dialog, GetDlgCtrlID(control), control);
    } else if (code & DLGC_BUTTON) {
        FocusDialogControl(dialog, control);
        SendMessageA(control, BM_CLICK, 0, 0);
    } else {
        FocusDialogControl(dialog, control);
    }
}

bool Character(HWND dialog, const MSG& msg, bool alt) {
    HWND control = ControlOf(dialog, msg.hwnd);
    if (!alt && control) {
        const UINT code = DialogCode(msg.hwnd, msg.wParam, &msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
    }
    const auto key = UpperLatin1(static_cast<unsigned char>(msg.wParam));
    if (key <= ' ') return false;
    HWND target = FindMnemonic(dialog, control, key);
    if (!target) return false;
    ActOnMnemonic(dialog, target);
    return true;
}

}  // namespace

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    switch (msg->message) {
        // The dialog keys look at the controls' texts; without memory for them, the message is
        // dispatched as an ordinary one.
        case WM_KEYDOWN:
            if (platform::Guarded(false, [&] { return Key(dialog, *msg); })) return TRUE;
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (platform::Guarded(
                    false, [&] { return Character(dialog, *msg, msg->message == WM_SYSCHAR); }))
                return TRUE;
            break;
        default:
            break;
    }
    HWND before = GetFocus();
    TranslateMessage(msg);
    DispatchMessageA(msg);
    // A click may have moved the focus to or from a push button.
    HWND after = GetFocus();
    if (after != before && IsWindow(dialog) && after && IsChild(dialog, after))
        ShowDefaultButton(dialog, after);
    return TRUE;
}
