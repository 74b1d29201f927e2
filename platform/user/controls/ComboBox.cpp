// "COMBOBOX". FIXME: the drop-down list combo box; until it is here the class answers as a plain
// window.
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
