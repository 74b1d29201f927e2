#include "PngSize.h"

#include <cstdint>

namespace rc {
namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool PngSize(const std::string& bytes, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, type, width and height.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        BigEndian(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const std::uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
    if (w < 1 || w > 256 || h < 1 || h > 256) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace rc
