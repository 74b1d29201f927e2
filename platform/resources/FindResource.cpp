// FindResourceA, LoadResource and LockResource over the registered tables. A resource handle is
// the address of its table entry and its data handle the address of its data; both live as long
// as the program, so nothing needs freeing.
#include <windows.h>

#include "kernel/LastError.h"
#include "resources/Registry.h"

using namespace platform::resources;

namespace {

const Resource* Entry(HRSRC resource) {
    const auto* entry = reinterpret_cast<const Resource*>(resource);
    return entry && IsRegistered(entry) ? entry : nullptr;
}

WORD TypeOf(LPCSTR type) {
    return IS_INTRESOURCE(type) ? LOWORD((ULONG_PTR)type) : 0;
}

}  // namespace

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    // Types are the predefined numbers; a named type names nothing we compile.
    if (!type || !TypeOf(type)) return platform::FailWith(ERROR_RESOURCE_TYPE_NOT_FOUND, HRSRC{});
    const Resource* found = FindProgramResource(module, name, TypeOf(type));
    return reinterpret_cast<HRSRC>(const_cast<Resource*>(found));
}

HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource) {
    const Resource* entry = Entry(resource);
    if (!entry || !IsProgramModule(module))
        return platform::FailWith(ERROR_RESOURCE_DATA_NOT_FOUND, HGLOBAL{});
    return const_cast<void*>(entry->data);
}

LPVOID WINAPI LockResource(HGLOBAL resourceData) {
    return resourceData;
}

DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource) {
    const Resource* entry = Entry(resource);
    if (!entry || !IsProgramModule(module))
        return platform::FailWith(ERROR_RESOURCE_DATA_NOT_FOUND, DWORD{0});
    return entry->size;
}

BOOL WINAPI FreeResource(HGLOBAL) {
    return FALSE;
}
