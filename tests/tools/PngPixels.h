// Helpers of the render tests: nimbolux-ifs run in-process, and a PNG file's pixels decoded.
#ifndef NIMBOLUX_TESTS_TOOLS_PNGPIXELS_H
#define NIMBOLUX_TESTS_TOOLS_PNGPIXELS_H

#include "tools/Tool.h"

#include <png.h>

#include <sstream>
#include <string>
#include <vector>

namespace testpng {

struct ToolRun {
    int exit;
    std::string out;
    std::string err;
};

inline ToolRun RunTool(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    const int exit = tools::RunTool(words, {out, err, false});
    return {exit, out.str(), err.str()};
}

// The picture's RGB bytes, row by row, read with libpng; empty when it is no readable PNG.
inline std::vector<png_byte> DecodedRgb(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

}  // namespace testpng

#endif
