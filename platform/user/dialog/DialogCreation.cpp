// CreateDialogIndirectParamA and CreateDialogParamA, and the creation every dialog goes through.
#include "user/dialog/DialogCreation.h"

#include <algorithm>

#include "kernel/LastError.h"
#include "user/dialog/DialogNavigation.h"
#include "user/dialog/DialogRecord.h"
#include "user/dialog/DialogUnits.h"

namespace platform::dialog {

namespace {

RECT DialogFrame(const DialogTemplate& dialogTemplate, HWND owner, SIZE units) {
    RECT frame = DialogUnitsToPixels(
        RECT{dialogTemplate.x, dialogTemplate.y, dialogTemplate.x + dialogTemplate.cx,
             dialogTemplate.y + dialogTemplate.cy},
        units);
    POINT origin{0, 0};
    if (dialogTemplate.style & DS_CENTER) {
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        origin.x =
            area.left + (area.right - area.left - (frame.right - frame.left)) / 2 - frame.left;
        origin.y = area.top + (area.bottom - area.top - (frame.bottom - frame.top)) / 2 - frame.top;
    } else if (owner && !(dialogTemplate.style & DS_ABSALIGN)) {
        ClientToScreen(owner, &origin);
    }
    OffsetRect(&frame, origin.x, origin.y);
    return frame;
}

void CentreFrame(HWND dialog) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT own{};
    GetWindowRect(dialog, &own);
    const LONG x = area.left + (area.right - area.left - (own.right - own.left)) / 2;
    const LONG y = area.top + (area.bottom - area.top - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& dialogTemplate,
                    const DialogRecord& record) {
    const std::size_t count = dialogTemplate.items ? dialogTemplate.itemCount : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const DialogItemTemplate& item = dialogTemplate.items[i];
        LPCSTR className = item.kind == DialogControlKind::Named
                               ? item.className
                               : DialogControlClassName(item.kind);
        RECT at = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy},
                                      record.baseUnits);
        HWND control = CreateWindowExA(
            item.exStyle | WS_EX_NOPARENTNOTIFY, className, item.text, item.style | WS_CHILD,
            at.left, at.top, at.right - at.left, at.bottom - at.top, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (!control) {
            if (dialogTemplate.style & DS_NOFAILCREATE) continue;
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return false;
        }
        if (record.font)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(record.font), FALSE);
    }
    return true;
}

int FirstDefaultButton(HWND dialog) {
    for (HWND control : DialogControls(dialog))
        if (DialogCode(control) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(control);
    return 0;
}

}  // namespace

HWND TopLevelOwner(HWND owner) {
    while (owner && (GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
    return owner && IsWindow(owner) ? owner : nullptr;
}

namespace {

HWND CreateDialogUnguarded(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                           DLGPROC dialogProc, LPARAM initParam, bool modal) {
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const bool child = (dialogTemplate.style & WS_CHILD) != 0;
    if (!child) owner = TopLevelOwner(owner);
    DialogFont font = MakeDialogFont(dialogTemplate);
    const SIZE units = BaseUnitsOf(font.font);
    const RECT frame = DialogFrame(dialogTemplate, child ? nullptr : owner, units);
    LPCSTR className = dialogTemplate.className ? dialogTemplate.className : DialogClassName();
    HWND dialog = CreateWindowExA(dialogTemplate.exStyle, className, dialogTemplate.caption,
                                  dialogTemplate.style & ~WS_VISIBLE, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, owner,
                                  nullptr, instance, nullptr);
    if (!dialog) {
        if (font.owned) DeleteObject(font.font);
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // Centred by its frame, now that the window manager can say how it frames the dialog.
    if ((dialogTemplate.style & DS_CENTER) && !child) CentreFrame(dialog);
    std::shared_ptr<DialogRecord> record = AddDialogRecord(dialog);
    record->font = font.font;
    record->ownsFont = font.owned;
    record->baseUnits = units;
    record->modal = modal;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
    if (record->font)
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(record->font), FALSE);
    if (!CreateControls(dialog, instance, dialogTemplate, *record)) {
        DWORD error = GetLastError();
        DestroyWindow(dialog);
        SetLastError(error);
        return nullptr;
    }
    record->defaultId = FirstDefaultButton(dialog);
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT setFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog)) return nullptr;
    if (setFocus && first && IsChild(dialog, first)) FocusDialogControl(dialog, first);
    if (!modal && (dialogTemplate.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

}  // namespace

// The records and controls a dialog takes are allocated: without memory the call fails.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                              DLGPROC dialogProc, LPARAM initParam, bool modal) {
    return platform::Guarded(HWND{}, [&] {
        return CreateDialogUnguarded(instance, dialogTemplate, owner, dialogProc, initParam, modal);
    });
}

}  // namespace platform::dialog

using namespace platform::dialog;

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateDialogFromTemplate(instance, *dialogTemplate, owner, dialogProc, initParam, false);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam) {
    const platform::DialogTemplate* found = FindDialogTemplate(instance, templateName);
    if (!found) return nullptr;
    return CreateDialogFromTemplate(instance, *found, owner, dialogProc, initParam, false);
}
