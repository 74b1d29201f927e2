// The pixels a PNG is made from, as a view of memory someone else owns: a surface, a DIB
// section's bits. 32 bits a pixel, 0x00RRGGBB; rows `stride` pixels apart from the top row on
// (negative for memory kept bottom-up). Pixels are read with relaxed atomic loads (plain moves on
// x86), as a surface other threads may still draw on is read.
#ifndef NIMBOLUX_PLATFORM_FILES_PNGPIXELS_H
#define NIMBOLUX_PLATFORM_FILES_PNGPIXELS_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

struct PngPixels {
    const std::uint32_t* rowZero = nullptr;  // the top row
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    int Width() const { return width; }
    int Height() const { return height; }
    // (x, y) must lie inside the picture.
    std::uint32_t Load(int x, int y) const {
        return std::atomic_ref<std::uint32_t>(
                   const_cast<std::uint32_t&>(rowZero[static_cast<std::ptrdiff_t>(y) * stride + x]))
            .load(std::memory_order_relaxed);
    }
};

}  // namespace platform

#endif
