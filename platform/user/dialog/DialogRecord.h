// What the dialog manager keeps for each dialog window beyond its window slots: the dialog
// font and its base units, the modal state, the default button and the focus to give back when
// the dialog is activated again. Records live from creation to WM_NCDESTROY and are used only on
// the dialog's own thread; a modal loop holds its record so that it can read EndDialog's result
// after the window is gone.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGRECORD_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGRECORD_H

#include <windows.h>

#include <memory>

namespace platform::dialog {

struct DialogRecord {
    HFONT font = nullptr;
    bool ownsFont = false;  // made for the template's FONT; deleted with the dialog
    SIZE baseUnits{};       // average character width and height of the font, in pixels
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = 0;          // 0: none (Enter then means IDOK)
    HWND savedFocus = nullptr;  // the control that had the focus when the dialog was deactivated
};

std::shared_ptr<DialogRecord> AddDialogRecord(HWND dialog);
std::shared_ptr<DialogRecord> FindDialogRecord(HWND dialog);
void RemoveDialogRecord(HWND dialog);

// The system's dialog class ("#32770"), registered on first use.
LPCSTR DialogClassName();

}  // namespace platform::dialog

#endif
