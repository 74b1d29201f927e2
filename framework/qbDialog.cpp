// Binding, message routing and the control map of framework dialogs.
#include "framework/qbDialog.h"

#include <cstring>

#include "framework/Ctl3dExport.h"
#include "framework/qbControl.h"

namespace {

bool IsIntegerIdentifier(const char* name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

const char* CopyName(const char* name) {
    if (IsIntegerIdentifier(name)) return name;
    std::size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}

}  // namespace

qbDialog::qbDialog(HWND owner, const char* name)
    : parent(owner), templateName(CopyName(name)), controls(nullptr, nullptr), helpKey(-1) {}

qbDialog::~qbDialog() {
    if (!IsIntegerIdentifier(templateName)) delete[] templateName;
}

int qbDialog::OnInitDialog(HWND) {
    return 1;
}

HBRUSH qbDialog::OnControlColour(HDC, HWND, int) {
    return nullptr;
}

void qbDialog::OnHelp(int) {}

void qbDialog::AddControl(HWND control, qbControl* object) {
    controls.Add(control, object);
}

void qbDialog::RemoveControl(HWND control) {
    controls.Remove(control);
}

BOOL qbDialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_INITDIALOG:
            *result = OnInitDialog(reinterpret_cast<HWND>(wParam));
            return 1;
        case WM_COMMAND:
            return RouteCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HWND control = reinterpret_cast<HWND>(lParam);
            *result = reinterpret_cast<LRESULT>(
                OnControlColour(reinterpret_cast<HDC>(wParam), control, GetDlgCtrlID(control)));
            return *result != 0;
        }
        default:
            return qbWindow::HandleMessage(msg, wParam, lParam, result);
    }
}

// A subclassed control sees its notification first and may consume it; everything else goes
// straight to OnCommand.
BOOL qbDialog::RouteCommand(int notifyCode, int id, HWND control) {
    int pass = 1;
    if (control) {
        qbControl* object = controls.ValueOf(control);
        if (object) pass = object->OnNotify(notifyCode);
    }
    if (pass) return OnCommand(notifyCode, id, control);
    return 1;
}

INT_PTR CALLBACK qbDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        reinterpret_cast<qbDialog*>(lParam)->hwnd = hwnd;
        using SubclassDlgEx = BOOL(WINAPI*)(HWND, DWORD);
        if (auto subclass = Ctl3dExport<SubclassDlgEx>(ctl3dLibrary, "Ctl3dSubclassDlgEx"))
            subclass(hwnd, 0xFFFF);
    }
    auto* object = reinterpret_cast<qbDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (msg == WM_DESTROY && object) {
        // Unbound first, so nothing that reaches the dying window later finds the object.
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        object->hwnd = nullptr;
        object->OnDestroyed();
        return TRUE;
    }
    if (!object) return FALSE;
    LRESULT result = 0;
    if (!object->HandleMessage(msg, wParam, lParam, &result)) return FALSE;
    if (msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC))
        return result;
    return TRUE;
}

int qbModalDialog::Run() {
    return static_cast<int>(DialogBoxParamA(GetModuleHandleA(nullptr), templateName, parent,
                                            DialogProc, reinterpret_cast<LPARAM>(this)));
}
