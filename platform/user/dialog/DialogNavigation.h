// Moving the focus inside a dialog: the controls in tab order, tab stops and groups, and the
// default push button that follows the focus among push buttons.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGNAVIGATION_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGNAVIGATION_H

#include <windows.h>

#include <vector>

namespace platform::dialog {

// The dialog's direct children in template (tab) order.
std::vector<HWND> DialogControls(HWND dialog);

// The control's answer to WM_GETDLGCODE (0 for none).
UINT DialogCode(HWND control, WPARAM key = 0, const MSG* msg = nullptr);

// Gives the focus to a control as the keyboard does: an edit that can select (DLGC_HASSETSEL)
// has its whole text selected, and the default button follows the focus.
void FocusDialogControl(HWND dialog, HWND control);

// Shows which button Enter would press now that `focus` has the focus: a focused push button is
// the default; elsewhere the dialog's default button (DM_GETDEFID) is.
void ShowDefaultButton(HWND dialog, HWND focus);

}  // namespace platform::dialog

#endif
