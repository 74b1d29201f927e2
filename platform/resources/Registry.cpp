#include "resources/Registry.h"

#include <functional>

#include "kernel/LastError.h"

// The bounds of NIMBOLUX_RESOURCE_SECTION, which the linker defines when any table is linked in;
// weak, so that a program without resources links too.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker defines __start_ for the section
extern const platform::resources::ResourceTable* const __start_nimbolux_resources[]
    __attribute__((weak, visibility("hidden")));
// NOLINTNEXTLINE(bugprone-reserved-identifier): and __stop_ at its end
extern const platform::resources::ResourceTable* const __stop_nimbolux_resources[]
    __attribute__((weak, visibility("hidden")));
}

namespace platform::resources {
namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(const char* stored, const char* sought) {
    for (;; ++stored, ++sought) {
        if (Upper(*stored) != Upper(*sought)) return false;
        if (*stored == '\0') return true;
    }
}

// "#123" names the integer identifier 123.
bool NumberedName(LPCSTR name, WORD& id) {
    if (name[0] != '#' || name[1] == '\0') return false;
    unsigned long value = 0;
    for (const char* p = name + 1; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<unsigned long>(*p - '0');
        if (value > 0xFFFF) return false;
    }
    id = static_cast<WORD>(value);
    return true;
}

bool Matches(const ResourceName& stored, LPCSTR sought) {
    WORD id = 0;
    if (IS_INTRESOURCE(sought)) return !stored.name && stored.id == LOWORD((ULONG_PTR)sought);
    if (NumberedName(sought, id)) return !stored.name && stored.id == id;
    return stored.name && SameName(stored.name, sought);
}

template <typename Visit>
void ForEachTable(Visit visit) {
    // Both null when no table was linked in.
    for (const ResourceTable* const* entry = __start_nimbolux_resources;
         entry != __stop_nimbolux_resources; ++entry)
        if (*entry && visit(**entry)) return;
}

}  // namespace

bool IsProgramModule(HMODULE module) {
    return module == nullptr || module == GetModuleHandleA(nullptr);
}

const Resource* FindProgramResource(HMODULE module, LPCSTR name, WORD type) {
    if (!name) return FailWith(ERROR_INVALID_PARAMETER, static_cast<const Resource*>(nullptr));
    if (!IsProgramModule(module))
        return FailWith(ERROR_RESOURCE_DATA_NOT_FOUND, static_cast<const Resource*>(nullptr));
    const Resource* found = nullptr;
    bool typeSeen = false;
    ForEachTable([&](const ResourceTable& table) {
        for (std::size_t i = 0; i < table.resourceCount; ++i) {
            const Resource& resource = table.resources[i];
            if (resource.type != type) continue;
            typeSeen = true;
            if (Matches(resource.name, name)) {
                found = &resource;
                return true;
            }
        }
        return false;
    });
    if (!found)
        SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return found;
}

bool IsRegistered(const Resource* resource) {
    bool registered = false;
    ForEachTable([&](const ResourceTable& table) {
        const std::less<const Resource*> before;
        registered = !before(resource, table.resources) &&
                     before(resource, table.resources + table.resourceCount);
        return registered;
    });
    return registered;
}

const StringResource* FindProgramString(HMODULE module, UINT id) {
    if (!IsProgramModule(module))
        return FailWith(ERROR_RESOURCE_DATA_NOT_FOUND, static_cast<const StringResource*>(nullptr));
    const StringResource* found = nullptr;
    bool typeSeen = false;
    ForEachTable([&](const ResourceTable& table) {
        for (std::size_t i = 0; i < table.stringCount; ++i) {
            typeSeen = true;
            if (table.strings[i].id == id) {
                found = &table.strings[i];
                return true;
            }
        }
        return false;
    });
    if (!found)
        SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return found;
}

}  // namespace platform::resources
