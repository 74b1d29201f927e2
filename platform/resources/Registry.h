// Looking up the program's registered resource tables by type and name.
#ifndef NIMBOLUX_PLATFORM_RESOURCES_REGISTRY_H
#define NIMBOLUX_PLATFORM_RESOURCES_REGISTRY_H

#include <windows.h>

#include "resources/ResourceTable.h"

namespace platform::resources {

// Whether `module` is the program, whose resources the tables are: NULL or GetModuleHandleA(NULL).
bool IsProgramModule(HMODULE module);

// The first resource of `type` with the name (MAKEINTRESOURCEA(id), "#id" or a name in any
// letter case). Null, with the last error set, when there is none.
const Resource* FindProgramResource(HMODULE module, LPCSTR name, WORD type);
// Whether `resource` is one of the registered resources (a handle may be anything).
bool IsRegistered(const Resource* resource);
// Null, with the last error set, when the program has no string `id`.
const StringResource* FindProgramString(HMODULE module, UINT id);

}  // namespace platform::resources

#endif
