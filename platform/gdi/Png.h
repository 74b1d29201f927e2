// PNG files of what GDI draws on: a surface, or the surface behind a device context (a memory
// DC's selected bitmap, a window's surface). The encoding itself is the file unit's
// (files/Png.h).
#ifndef NIMBOLUX_PLATFORM_GDI_PNG_H
#define NIMBOLUX_PLATFORM_GDI_PNG_H

#include <windows.h>

#include "files/Png.h"

#include <string>

namespace platform {

class Surface;

// False, with "NAME: reason" in `error` when given, if the file could not be written.
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr,
              const PngOptions& options = {});
bool WritePng(HDC dc, const std::string& path, std::string* error = nullptr,
              const PngOptions& options = {});

}  // namespace platform

#endif
