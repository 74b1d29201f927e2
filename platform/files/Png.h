// Writing pixels to PNG files (8-bit RGB), for the headless screen's snapshot, the renderer and
// the tests; GDI adds the same call for surfaces and device contexts (gdi/Png.h). The path is
// opened as OutputFile opens it: "-" is standard output, links are written through, and a
// regular file is replaced whole or not at all.
#ifndef NIMBOLUX_PLATFORM_FILES_PNG_H
#define NIMBOLUX_PLATFORM_FILES_PNG_H

#include "files/PngPixels.h"

#include <string>
#include <vector>

namespace platform {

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
bool WritePng(const PngPixels& pixels, const std::string& path, std::string* error = nullptr,
              const PngOptions& options = {});

}  // namespace platform

#endif
