// Pixels a backend is given to show: 0x00RRGGBB, 32 bits each, row y beginning at
// rowZero + y * stride (stride counted in pixels; negative when the rows lie bottom-up in
// memory). Another thread may be drawing into them while they are read, so they are read with
// relaxed atomic loads (plain moves on x86).
#ifndef NIMBOLUX_PLATFORM_BACKEND_PIXELVIEW_H
#define NIMBOLUX_PLATFORM_BACKEND_PIXELVIEW_H

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelView {
    const std::uint32_t* rowZero = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    // `area` clipped to the pixels; false when nothing is left.
    bool Clip(RECT& area) const {
        area.left = std::max<LONG>(area.left, 0);
        area.top = std::max<LONG>(area.top, 0);
        area.right = std::min<LONG>(area.right, width);
        area.bottom = std::min<LONG>(area.bottom, height);
        return area.left < area.right && area.top < area.bottom;
    }
    std::uint32_t Load(int x, int y) const {
        return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(rowZero[y * stride + x]))
            .load(std::memory_order_relaxed);
    }
    // Copies `area` (inside the pixels) into `out`, rows `outStride` pixels apart.
    void CopyOut(const RECT& area, std::uint32_t* out, std::ptrdiff_t outStride) const {
        for (LONG y = area.top; y < area.bottom; ++y) {
            const std::uint32_t* row = rowZero + y * stride;
            std::uint32_t* target = out + (y - area.top) * outStride;
            for (LONG x = area.left; x < area.right; ++x)
                target[x - area.left] =
                    std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(row[x]))
                        .load(std::memory_order_relaxed);
        }
    }
};

}  // namespace platform

#endif
