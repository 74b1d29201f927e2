// The resources of a resource script as constant data. The resource compiler (compiler/) turns a
// script into one ResourceTable under a name of the build's choosing, and puts the table's address
// into the linker section NIMBOLUX_RESOURCE_SECTION; FindResourceA, LoadIconA, LoadStringA and
// DialogBoxParamA search every table in that section. Everything is constant-initialised, so the
// tables exist before any code runs and no constructor order matters; the build makes each
// program reference the table by name (nimbolux_add_resources), so the linker always keeps it.
#ifndef NIMBOLUX_PLATFORM_RESOURCES_RESOURCETABLE_H
#define NIMBOLUX_PLATFORM_RESOURCES_RESOURCETABLE_H

#include <windows.h>

#include <cstddef>

#include "resources/DialogTemplate.h"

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

// The section of `const ResourceTable*` entries, one per compiled script; a name that is a C
// identifier, so that the linker provides __start_ and __stop_ symbols around it.
#define NIMBOLUX_RESOURCE_SECTION "nimbolux_resources"

}  // namespace platform::resources

#endif
