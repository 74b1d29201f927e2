// Modal dialog boxes: the owner is disabled while the dialog's own message loop runs, and the
// loop ends with EndDialog, with the dialog's destruction (its owner going, say) or with WM_QUIT,
// which is posted again for the loop outside.
#include <windows.h>

#include "user/dialog/DialogCreation.h"
#include "user/dialog/DialogRecord.h"

using namespace platform::dialog;

namespace {

void RunModalLoop(HWND dialog, const DialogRecord& record) {
    while (!record.ended && IsWindow(dialog)) {
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got == -1) return;
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

}  // namespace

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    owner = TopLevelOwner(owner);
    HWND dialog =
        CreateDialogFromTemplate(instance, *dialogTemplate, owner, dialogProc, initParam, true);
    if (!dialog) return -1;
    std::shared_ptr<DialogRecord> record = FindDialogRecord(dialog);
    const bool disabledOwner = owner && IsWindowEnabled(owner) && !record->ended;
    if (disabledOwner) EnableWindow(owner, FALSE);
    if (!record->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    RunModalLoop(dialog, *record);
    // The owner is enabled before the dialog goes, so that it is the window activated next.
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return record->ended ? record->result : 0;
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam) {
    const platform::DialogTemplate* found = FindDialogTemplate(instance, templateName);
    if (!found) return -1;
    return DialogBoxIndirectParamA(instance, found, owner, dialogProc, initParam);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    std::shared_ptr<DialogRecord> record = FindDialogRecord(dialog);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    record->ended = true;
    record->result = result;
    // Wakes a loop that waits for its next message.
    PostMessageA(dialog, WM_NULL, 0, 0);
    return TRUE;
}
