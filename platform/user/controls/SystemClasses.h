// The system's control classes ("STATIC", "BUTTON", "EDIT", "COMBOBOX", "SCROLLBAR" and the
// combo box's drop-down list), registered once, the first time a window is made or a class is
// looked up: USER calls the registration through user/SystemClassHook.h.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_SYSTEMCLASSES_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_SYSTEMCLASSES_H

#include <windows.h>

namespace platform::user::controls {

// Registers the classes once; later calls return at once.
void RegisterSystemClasses();

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The class of the list a drop-down combo box opens.
inline constexpr const char* kComboListClass = "ComboLBox";

}  // namespace platform::user::controls

#endif
