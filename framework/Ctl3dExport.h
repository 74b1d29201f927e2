// Looks up an export of Ctl3d32.dll (when it is loaded) as a function of the given type.
#ifndef NIMBOLUX_FRAMEWORK_CTL3DEXPORT_H
#define NIMBOLUX_FRAMEWORK_CTL3DEXPORT_H

#include <windows.h>

template <typename Function>
Function Ctl3dExport(HMODULE library, const char* name) {
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

#endif
