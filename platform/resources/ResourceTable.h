// The resources of a resource script as constant data. The resource compiler (compiler/) turns a
// script into one ResourceTable and a TableRegistration that adds it to the program while the
// program starts; FindResourceA, LoadIconA, LoadStringA and DialogBoxParamA then search every
// table the program registered. Plain aggregates, so the generated tables need no constructors.
#ifndef NIMBOLUX_PLATFORM_RESOURCES_RESOURCETABLE_H
#define NIMBOLUX_PLATFORM_RESOURCES_RESOURCETABLE_H

#include <windows.h>

#include <cstddef>

#include "user/dialog/DialogTemplate.h"

namespace platform::resources {

// A resource's name: an integer identifier, or, when `name` is set, a name in capital letters.
struct ResourceName {
    WORD id = 0;
    const char* name = nullptr;
};

// One picture of an icon, as a PNG file.
struct IconImage {
    int width = 0;
    int height = 0;
    const unsigned char* png = nullptr;
    std::size_t size = 0;
};

// An icon resource (RT_GROUP_ICON): the same picture in several sizes.
struct IconGroup {
    const IconImage* images = nullptr;
    std::size_t count = 0;
};

// One resource: `data` points to a DialogTemplate (RT_DIALOG) or an IconGroup (RT_GROUP_ICON).
struct Resource {
    WORD type = 0;
    ResourceName name;
    const void* data = nullptr;
    DWORD size = 0;
};

struct StringResource {
    UINT id = 0;
    const char* text = nullptr;  // may hold NUL bytes: `length` counts them
    std::size_t length = 0;
};

struct ResourceTable {
    const char* script = nullptr;  // the script's file name, for messages
    const Resource* resources = nullptr;
    std::size_t resourceCount = 0;
    const StringResource* strings = nullptr;
    std::size_t stringCount = 0;
};

// Adds `table` to the program's resources for the life of the process. Generated code holds one
// as a static object; registering allocates nothing and cannot fail.
class TableRegistration {
public:
    explicit TableRegistration(const ResourceTable& table) noexcept;
    TableRegistration(const TableRegistration&) = delete;
    TableRegistration& operator=(const TableRegistration&) = delete;

    const ResourceTable& table;
    const TableRegistration* next;
};

}  // namespace platform::resources

#endif
