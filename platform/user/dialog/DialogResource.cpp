// Dialog templates from the program's resources.
#include "user/dialog/DialogCreation.h"

namespace platform::dialog {

// Null, with the resource lookup's last error, when the program has no such dialog.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR name) {
    HRSRC resource = FindResourceA(instance, name, RT_DIALOG);
    if (!resource) return nullptr;
    HGLOBAL data = LoadResource(instance, resource);
    if (!data) return nullptr;
    return static_cast<const DialogTemplate*>(LockResource(data));
}

}  // namespace platform::dialog
