// Dialog templates from the program's resources.
#include "user/dialog/DialogCreation.h"

namespace platform::dialog {

// FIXME: ask the resource lookup once the program's resources are linked in; until then no
// dialog resource exists.
const DialogTemplate* FindDialogTemplate(HINSTANCE, LPCSTR) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

}  // namespace platform::dialog
