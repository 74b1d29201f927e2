// Making a dialog window and its controls from a template.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGCREATION_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGCREATION_H

#include <windows.h>

#include "resources/DialogTemplate.h"

namespace platform::dialog {

// Creates the dialog, its font and its controls, sends WM_SETFONT and WM_INITDIALOG and gives the
// first tab stop the focus when WM_INITDIALOG asks for it. A modeless dialog whose template is
// WS_VISIBLE is shown; a modal one is left hidden for its loop to show. Null on failure (the
// last error says why).
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                              DLGPROC dialogProc, LPARAM initParam, bool modal);

// The top-level window a dialog of `owner` belongs to (a child window's top-level ancestor).
HWND TopLevelOwner(HWND owner);

// The template of a dialog resource, or null with the last error set.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR templateName);

}  // namespace platform::dialog

#endif
