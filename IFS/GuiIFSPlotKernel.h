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

namespace guiifs {

// Calls plot(i, px, py) for each of the `count` points, in order, that lands inside the drawing
// area; (px, py) is its pixel, counted from the area's top-left corner. Points outside, however
// far (escaped orbits and NaN included), are skipped.
template <typename Plot>
inline void PlotPoints(const PixelMapping& mapping, const IFSPoint* points, int count,
                       Plot&& plot) {
    for (int i = 0; i < count; ++i) {
        const double u = mapping.U(points[i].x);
        const double v = mapping.V(points[i].y);
        if (!mapping.Inside(u, v)) continue;
        // Inside the area: both are non-negative.
        plot(i, static_cast<std::uint32_t>(mapping.Px(u)),
             static_cast<std::uint32_t>(mapping.Py(v)));
    }
}

}  // namespace guiifs

#endif
