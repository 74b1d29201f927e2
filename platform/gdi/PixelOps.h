// Pixel-by-pixel changes of what a DC shows (inverting, XOR), for the few calls that read the
// pixels they change. With GdiLock() held.
#ifndef NIMBOLUX_PLATFORM_GDI_PIXELOPS_H
#define NIMBOLUX_PLATFORM_GDI_PIXELOPS_H

#include "gdi/DeviceContext.h"

#include <algorithm>

namespace platform {

// `pixel` XOR `mask`; on a palette device the nearest colour it can show.
inline std::uint32_t XorPixel(DeviceContext& context, std::uint32_t pixel, std::uint32_t mask) {
    std::uint32_t out = (pixel ^ mask) & 0xFFFFFFu;
    if (context.paletteDevice) context.ToPixel(ColorrefFromPixel(out), out);
    return out;
}

inline std::uint32_t Inverted(DeviceContext& context, std::uint32_t pixel) {
    return XorPixel(context, pixel, 0xFFFFFFu);
}

// Applies `change` to every pixel of `area` (device coordinates) inside the clip.
template <class Change>
void EachPixel(DeviceContext& context, RECT area, Change change) {
    const RECT clip = context.ClipBox();
    area.left = std::max(area.left, clip.left);
    area.top = std::max(area.top, clip.top);
    area.right = std::min(area.right, clip.right);
    area.bottom = std::min(area.bottom, clip.bottom);
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            context.StorePixel(px, py, change(context.LoadPixel(px, py), px, py));
        }
}

}  // namespace platform

#endif
