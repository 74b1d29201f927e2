// The arithmetic DrawStep shares with PointToPixel: the plane-to-pixel mapping, a test of the
// drawing area made on the doubles before any conversion to int, and the palette cube colours.
#ifndef NIMBOLUX_IFS_GUIIFSMAPPING_H
#define NIMBOLUX_IFS_GUIIFSMAPPING_H

#include <windows.h>

#include <cstdint>

namespace guiifs {

// px = trunc((x − cx) · xScale + 0.5) + xCentre
// py = yCentre − trunc((y − cy) · yScale + 0.5)
struct PixelMapping {
    PixelMapping(double xMin, double yMin, double xMax, double yMax, double xScale, double yScale,
                 std::int32_t xCentre, std::int32_t yCentre, std::int32_t width,
                 std::int32_t height)
        : cx((xMin + xMax) * 0.5),
          cy((yMin + yMax) * 0.5),
          xScale(xScale),
          yScale(yScale),
          xCentre(xCentre),
          yCentre(yCentre),
          // With 0 <= xCentre < width, trunc(u) + xCentre lies in [0, width) exactly when
          // −xCentre − 1 < u < width − xCentre; likewise for y. NaN fails every comparison.
          uLow(-static_cast<double>(xCentre) - 1.0),
          uHigh(static_cast<double>(width) - xCentre),
          vLow(static_cast<double>(yCentre) - height),
          vHigh(static_cast<double>(yCentre) + 1.0) {}

    double U(double x) const { return (x - cx) * xScale + 0.5; }
    double V(double y) const { return (y - cy) * yScale + 0.5; }
    bool Inside(double u, double v) const { return u > uLow && u < uHigh && v > vLow && v < vHigh; }
    // Only for offsets that passed Inside.
    std::int32_t Px(double u) const { return static_cast<std::int32_t>(u) + xCentre; }
    std::int32_t Py(double v) const { return yCentre - static_cast<std::int32_t>(v); }

    double cx, cy, xScale, yScale;
    std::int32_t xCentre, yCentre;
    double uLow, uHigh, vLow, vHigh;
};

// Each component to the nearest of the cube's steps 0, 51, ..., 255, as the palette index
// paletteBase + 36·red + 6·green + blue.
inline COLORREF CubeColour(std::int32_t paletteBase, COLORREF rgb) {
    const DWORD red = (GetRValue(rgb) + 25u) / 51u;
    const DWORD green = (GetGValue(rgb) + 25u) / 51u;
    const DWORD blue = (GetBValue(rgb) + 25u) / 51u;
    return 0x01000000u + static_cast<DWORD>(paletteBase) + 36u * red + 6u * green + blue;
}

inline COLORREF DeviceColour(std::int32_t paletteBase, COLORREF rgb) {
    return paletteBase < 0 ? rgb : CubeColour(paletteBase, rgb);
}

}  // namespace guiifs

#endif
