// Writing pixels to PNG files (8-bit RGB), for the headless screen's snapshot, the tools and the
// tests. A file is written under a temporary name and renamed into place, so a reader never
// sees half of one and a failed write leaves an older file as it was.
#ifndef NIMBOLUX_PLATFORM_GDI_PNG_H
#define NIMBOLUX_PLATFORM_GDI_PNG_H

#include <windows.h>

#include <string>

namespace platform {

class Surface;

// False, with the reason in `error` when given, if the file could not be written.
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr);
// The surface a DC draws on: a memory DC's selected bitmap, a window's surface.
bool WritePng(HDC dc, const std::string& path, std::string* error = nullptr);

}  // namespace platform

#endif
