// Writing pixels to PNG files (8-bit RGB), for the headless screen's snapshot, the tools and the
// tests. The path is opened as OutputFile opens it: "-" is standard output, links are written
// through, and a regular file is replaced whole or not at all.
#ifndef NIMBOLUX_PLATFORM_GDI_PNG_H
#define NIMBOLUX_PLATFORM_GDI_PNG_H

#include <windows.h>

#include <string>

namespace platform {

class Surface;

// False, with "NAME: reason" in `error` when given, if the file could not be written.
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr);
// The surface a DC draws on: a memory DC's selected bitmap, a window's surface.
bool WritePng(HDC dc, const std::string& path, std::string* error = nullptr);

}  // namespace platform

#endif
