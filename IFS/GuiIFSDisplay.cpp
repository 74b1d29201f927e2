// Setting up a picture's display: the drawing area, the mapping of the range onto it (the range
// plus a 10 % margin fills the area in its tighter direction, keeping proportions on devices with
// non-square pixels) and, for Intensity, the per-pixel buffers and the shade table.
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// LOGPIXELSY / LOGPIXELSX of the window's device; square pixels when the device will not say.
double PixelAspect(HWND window) {
    HDC dc = GetDC(window);
    if (dc == nullptr) return 1.0;
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    if (dpiX <= 0 || dpiY <= 0) return 1.0;
    return static_cast<double>(dpiY) / dpiX;
}

// A pixel position held as a double, as an int32 saturated at its limits; NaN gives the lowest.
std::int32_t SaturatedPixel(double position) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (!(position > lowest)) return std::numeric_limits<std::int32_t>::min();
    if (!(position < highest)) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(position);
}

}  // namespace

void GuiIFSFractal::PrepareDisplay(HWND window, std::int32_t newWidth, std::int32_t newHeight,
                                   std::int32_t newXOrigin, std::int32_t newYOrigin) {
    if (newWidth != width || newHeight != height) FreeIntensityBuffers();
    shown.Forget();
    xOrigin = newXOrigin;
    yOrigin = newYOrigin;
    width = newWidth;
    height = newHeight;

    xCentre = width / 2;
    yCentre = height / 2;
    const double aspect = PixelAspect(window);
    // A range of zero size still gets a finite scale: everything lands on the centre pixel.
    const double xSpan = std::max(1.1 * (xMax - xMin), 0.0001);
    const double ySpan = std::max(1.1 * (yMax - yMin), 0.0001);
    const double sx = width * aspect / xSpan;
    const double sy = height / ySpan;
    yScale = std::min(sx, sy);
    xScale = yScale / aspect;

    if (colourSystem == Intensity && PixelCount() > 0) {
        if (!hits) AllocateIntensityBuffers();
        std::fill_n(hits.get(), PixelCount(), BYTE{0});
        BuildShadeTable();
        shown.LevelsCleared();
    }
}

bool GuiIFSFractal::PointToPixel(double x, double y, std::int32_t& px, std::int32_t& py) const {
    const guiifs::PixelMapping mapping(xMin, yMin, xMax, yMax, xScale, yScale, xCentre, yCentre,
                                       width, height);
    const double u = mapping.U(x);
    const double v = mapping.V(y);
    px = SaturatedPixel(std::trunc(u) + xCentre);
    py = SaturatedPixel(yCentre - std::trunc(v));
    return width > 0 && height > 0 && mapping.Inside(u, v);
}

// Entry i is the solid colour at brightness i/255: 0 is black, 255 the solid colour.
void GuiIFSFractal::BuildShadeTable() {
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        const auto level = [t](std::int32_t component) {
            // Components and t are never negative, so adding a half and truncating rounds.
            // NOLINTNEXTLINE(bugprone-incorrect-roundings)
            return static_cast<std::int32_t>(component * t + 0.5);
        };
        shadeTable[i] =
            RGB(level(solidColour.red), level(solidColour.green), level(solidColour.blue));
    }
}
