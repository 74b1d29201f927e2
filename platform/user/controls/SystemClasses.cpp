#include "user/controls/SystemClasses.h"

#include <mutex>

#include "user/SystemClassHook.h"
#include "user/controls/Control.h"

namespace platform::user::controls {

namespace {

void RegisterOne(const char* name, WNDPROC proc, UINT style, LPCSTR cursor) {
    WNDCLASSA wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = kControlExtraBytes;
    wc.hCursor = LoadCursorA(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

}  // namespace

void RegisterSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterOne("STATIC", StaticProc, 0, IDC_ARROW);
        RegisterOne("BUTTON", ButtonProc, CS_DBLCLKS, IDC_ARROW);
        RegisterOne("EDIT", EditProc, CS_DBLCLKS, IDC_IBEAM);
        RegisterOne("COMBOBOX", ComboBoxProc, CS_DBLCLKS, IDC_ARROW);
        RegisterOne(kComboListClass, ComboListProc, CS_SAVEBITS, IDC_ARROW);
        RegisterOne("SCROLLBAR", ScrollBarProc, CS_DBLCLKS, IDC_ARROW);
    });
}

}  // namespace platform::user::controls

// Hands USER the registration as the program starts. The controls' target tells the linker to
// keep this object in every program (it is named as undefined there), so USER finds the classes
// even in a program that never names a control itself.
extern "C" {
extern const bool nimbolux_controls_registered;
const bool nimbolux_controls_registered = [] {
    platform::user::SetSystemClassRegistrar(&platform::user::controls::RegisterSystemClasses);
    return true;
}();
}
