// The per-point arithmetic of plotting, written once for every way a batch reaches pixels: the
// drawing step with SetPixel, the drawing step storing into lent pixels, and the threaded
// renderer's canvases. Each point is mapped to its pixel (PixelMapping), the drawing area is
// tested on the doubles, and only a point inside reaches `plot`; the callers differ only in what
// they do with the pixel.
#ifndef NIMBOLUX_IFS_GUIIFSPLOTKERNEL_H
#define NIMBOLUX_IFS_GUIIFSPLOTKERNEL_H

#include "IFS/GuiIFSMapping.h"
#include "IFS/IFS.h"

#include <cstdint>
#include <type_traits>

namespace guiifs {

// Calls plot(i, px, py) for each of the `count` points, in order, that lands inside the drawing
// area; (px, py) is its pixel, counted from the area's top-left corner. Points outside, however
// far (escaped orbits and NaN included), are skipped. A `plot` that also takes (u, v) gets the
// point's offsets as well, from which PixelMapping's Px and Py make the pixel: they order the
// pixels as the pixels do (Px rises with u, Py falls with v), so a box of pixels can be kept
// on them.
// The mapping and `plot` are copied in: as locals whose address nobody has, they stay in
// registers, where a store through `plot` into cells of the same type would otherwise make the
// compiler load them again for every point.
template <typename Plot>
inline void PlotPoints(const PixelMapping& area, const IFSPoint* points, int count, Plot plot) {
    const PixelMapping mapping = area;
    for (int i = 0; i < count; ++i) {
        const double u = mapping.U(points[i].x);
        const double v = mapping.V(points[i].y);
        if (!mapping.Inside(u, v)) continue;
        // Inside the area: both are non-negative.
        const auto px = static_cast<std::uint32_t>(mapping.Px(u));
        const auto py = static_cast<std::uint32_t>(mapping.Py(v));
        if constexpr (std::is_invocable_v<Plot, int, std::uint32_t, std::uint32_t>)
            plot(i, px, py);
        else
            plot(i, px, py, u, v);
    }
}

}  // namespace guiifs

#endif
