// Dialog units: a horizontal unit is a quarter of the dialog font's average character width, a
// vertical unit an eighth of its character height.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGUNITS_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGUNITS_H

#include <windows.h>

#include "resources/DialogTemplate.h"

namespace platform::dialog {

struct DialogFont {
    HFONT font = nullptr;  // null: the system font
    bool owned = false;    // made for this dialog, deleted with it
};

// The font a template asks for, or the system font when it names none.
DialogFont MakeDialogFont(const DialogTemplate& dialogTemplate);

// The average character width and the height of a font, in pixels.
SIZE BaseUnitsOf(HFONT font);

// Dialog units to pixels, with the given base units.
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);

}  // namespace platform::dialog

#endif
