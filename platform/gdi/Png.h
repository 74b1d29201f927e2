// Writing pixels to PNG files (8-bit RGB), for the headless screen's snapshot, the tools and the
// tests. The path is opened as OutputFile opens it: "-" is standard output, links are written
// through, and a regular file is replaced whole or not at all.
#ifndef NIMBOLUX_PLATFORM_GDI_PNG_H
#define NIMBOLUX_PLATFORM_GDI_PNG_H

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

class Surface;

// Fast: rows unfiltered, deflated as runs (Z_RLE). Pictures that are mostly black with thin
// structure compress about as well as with libpng's defaults, five to six times faster.
// Small: rows unfiltered, deflate at level 9: the smallest files, at several times the time.
// Both deflate blocks of rows on several threads (PngDeflate); the file does not depend on how
// many.
enum class PngCompression { Fast, Small };

// A text chunk: tEXt, or zTXt when `compressed`. Keywords are 1 to 79 Latin-1 characters.
struct PngText {
    std::string keyword;
    std::string text;
    bool compressed = false;
};

struct PngOptions {
    PngCompression compression = PngCompression::Fast;
    std::vector<PngText> texts;  // written before the pixels
};

// False, with "NAME: reason" in `error` when given, if the file could not be written.
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr,
              const PngOptions& options = {});
// The surface a DC draws on: a memory DC's selected bitmap, a window's surface.
bool WritePng(HDC dc, const std::string& path, std::string* error = nullptr,
              const PngOptions& options = {});

}  // namespace platform

#endif
