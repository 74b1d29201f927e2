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

// The pixel (px, py) of the point (x, y), counted from the area's top-left corner, handed to
// plot(px, py, u, v) with the point's offsets when it lands inside the drawing area.
template <typename Plot>
[[gnu::always_inline]] inline void PlotPoint(const PixelMapping& mapping, double x, double y,
                                             Plot&& plot) {
    const double u = mapping.U(x);
    const double v = mapping.V(y);
    if (!mapping.Inside(u, v)) return;
    // Inside the area: both are non-negative.
    plot(static_cast<std::uint32_t>(mapping.Px(u)), static_cast<std::uint32_t>(mapping.Py(v)), u,
         v);
}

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
        PlotPoint(mapping, points[i].x, points[i].y,
                  [&](std::uint32_t px, std::uint32_t py, double u, double v) {
                      if constexpr (std::is_invocable_v<Plot, int, std::uint32_t, std::uint32_t>)
                          plot(i, px, py);
                      else
                          plot(i, px, py, u, v);
                  });
    }
}

// The plotting of an orbit as it runs (IFSOrbit.h's sink): each point inside the area reaches
// plot(px, py, u, v, rgb) as PlotPoints would hand it on, rgb being the point's colour as a
// COLORREF. Both are held by value, so the orbit's loop keeps them in registers.
template <typename Plot>
struct PlottingSink {
    PixelMapping mapping;
    Plot plot;
    [[gnu::always_inline]] void operator()(std::int32_t, double x, double y, std::uint32_t rgb) {
        PlotPoint(mapping, x, y, [&](std::uint32_t px, std::uint32_t py, double u, double v) {
            plot(px, py, u, v, rgb);
        });
    }
};

}  // namespace guiifs

#endif
