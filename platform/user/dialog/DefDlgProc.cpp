// The dialog class's window procedure: the dialog procedure is asked first; what it leaves
// (FALSE) gets the dialog manager's default handling, then DefWindowProcA's.
#include <windows.h>

#include "user/controls/ControlColour.h"
#include "user/dialog/DialogNavigation.h"
#include "user/dialog/DialogRecord.h"

using namespace platform::dialog;
using platform::user::controls::DefaultControlColours;

namespace {

// Messages whose dialog-procedure result is the message's result, not a handled flag.
bool ReturnsItsResult(UINT message) {
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

bool FocusInside(HWND dialog) {
    HWND focus = GetFocus();
    return focus && IsChild(dialog, focus);
}

void SaveFocus(HWND dialog, DialogRecord& record) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) record.savedFocus = focus;
}

// The focus goes back to where it was, or to the first tab stop.
void RestoreFocus(HWND dialog, DialogRecord& record) {
    if (FocusInside(dialog)) return;
    HWND target = record.savedFocus;
    if (!target || !IsChild(dialog, target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target) {
        SetFocus(target);
        ShowDefaultButton(dialog, target);
    }
}

LRESULT EraseDialog(HWND dialog, HDC dc) {
    if (!dc) return 0;
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (!brush) brush = DefaultControlColours(dc, CTLCOLOR_DLG);
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return TRUE;
}

// WM_CLOSE presses Cancel, unless a Cancel button is there and disabled.
void CloseAsCancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(cancel));
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target;
    if (LOWORD(lParam))
        target = reinterpret_cast<HWND>(wParam);
    else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target)) FocusDialogControl(dialog, target);
    return 0;
}

LRESULT SetDefaultId(HWND dialog, DialogRecord& record, int id) {
    record.defaultId = id;
    ShowDefaultButton(dialog, GetFocus());
    return TRUE;
}

LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<DialogRecord> record = FindDialogRecord(dialog);
    if (!record) return DefWindowProcA(dialog, message, wParam, lParam);
    switch (message) {
        case WM_CLOSE:
            CloseAsCancel(dialog);
            return 0;
        case WM_ERASEBKGND:
            return EraseDialog(dialog, reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(DefaultControlColours(
                reinterpret_cast<HDC>(wParam), static_cast<int>(message - WM_CTLCOLORMSGBOX)));
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE)
                SaveFocus(dialog, *record);
            else
                RestoreFocus(dialog, *record);
            return 0;
        case WM_SETFOCUS:
            RestoreFocus(dialog, *record);
            return 0;
        case WM_SHOWWINDOW:
            if (!wParam) SaveFocus(dialog, *record);
            return DefWindowProcA(dialog, message, wParam, lParam);
        case WM_NEXTDLGCTL:
            return NextControl(dialog, wParam, lParam);
        case DM_GETDEFID:
            return record->defaultId ? MAKELRESULT(record->defaultId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            return SetDefaultId(dialog, *record, static_cast<int>(wParam));
        case WM_SETFONT:
            record->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(record->font);
        case WM_NCDESTROY:
            if (record->ownsFont && record->font) DeleteObject(record->font);
            RemoveDialogRecord(dialog);
            return DefWindowProcA(dialog, message, wParam, lParam);
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (proc) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, message, wParam, lParam);
        if (ReturnsItsResult(message)) {
            if (handled || message == WM_INITDIALOG) return handled;
        } else if (handled) {
            return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
        }
    } else if (message == WM_INITDIALOG) {
        return TRUE;
    }
    return DialogDefault(dialog, message, wParam, lParam);
}
