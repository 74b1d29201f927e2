// Subclassing of dialog items and the process-wide map from item window to control object.
#include "framework/qbControl.h"

#include "framework/qbDialog.h"

DynAssoc<void*, qbControl*> allControls(nullptr, nullptr);

qbControl::qbControl(qbDialog* owner, int id, int deleteWithWindow)
    : oldProc(nullptr), dialog(owner), autoDelete(deleteWithWindow) {
    hwnd = GetDlgItem(dialog->hwnd, id);
    Subclass();
}

qbControl::~qbControl() {
    // The item's window belongs to the dialog: the object lets go of it instead of destroying it.
    if (hwnd) {
        Unsubclass();
        hwnd = nullptr;
    }
}

void qbControl::Subclass() {
    allControls.Add(hwnd, this);
    oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
    dialog->AddControl(hwnd, this);
}

void qbControl::Unsubclass() {
    dialog->RemoveControl(hwnd);
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
    oldProc = nullptr;
    allControls.Remove(hwnd);
}

void qbControl::OnDestroyed() {
    Unsubclass();
    hwnd = nullptr;
    if (autoDelete) delete this;
}

BOOL qbControl::HandleMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
    if (msg == WM_KEYDOWN && static_cast<int>(wParam) == dialog->helpKey) {
        dialog->OnHelp(GetDlgCtrlID(hwnd));
        *result = 0;
        return 1;
    }
    // Everything else is the item's own: qbWindow's router is not consulted.
    return 0;
}

int qbControl::OnNotify(int) {
    return 1;
}

LRESULT CALLBACK qbControl::ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    qbControl* object = allControls.ValueOf(hwnd);
    if (!object) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Read now: on WM_DESTROY the object may delete itself.
    WNDPROC procedure = object->oldProc;
    if (msg == WM_DESTROY) {
        object->OnDestroyed();
    } else {
        LRESULT result = 0;
        if (object->HandleMessage(msg, wParam, lParam, &result)) return result;
    }
    return CallWindowProcA(procedure, hwnd, msg, wParam, lParam);
}
