// The hot path: one batch of the chaos game plotted with SetPixel, in the picture's colour
// system. The colour system is chosen once per batch; each point costs the mapping, four
// comparisons of doubles against the drawing area and, when inside, one SetPixel.
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSHitLevels.h"
#include "IFS/GuiIFSMapping.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// The Intensity buffers in locals: stores through byte pointers may alias anything, so reading
// the owning pointers from the object after each store would reload them for every pixel.
struct IntensityBuffers {
    BYTE* hits;
    BYTE* maxRed;
    BYTE* maxGreen;
    BYTE* maxBlue;
    const COLORREF* shadeTable;
    std::size_t width;

    // One more hit on pixel (px, py): the hit level rises, each maximum takes the brighter of
    // itself and the level's shade, and the pixel shows the maxima.
    COLORREF Hit(std::int32_t px, std::int32_t py) const {
        const std::size_t k = static_cast<std::size_t>(py) * width + static_cast<std::size_t>(px);
        const BYTE level = guiifs::nextHitLevel[hits[k]];
        hits[k] = level;
        const COLORREF shade = shadeTable[level];
        const BYTE red = std::max(maxRed[k], GetRValue(shade));
        const BYTE green = std::max(maxGreen[k], GetGValue(shade));
        const BYTE blue = std::max(maxBlue[k], GetBValue(shade));
        maxRed[k] = red;
        maxGreen[k] = green;
        maxBlue[k] = blue;
        return RGB(red, green, blue);
    }
};

IntensityBuffers BuffersOf(GuiIFSFractal& fractal) {
    return {fractal.hits.get(),       fractal.maxRed.get(),
            fractal.maxGreen.get(),   fractal.maxBlue.get(),
            fractal.shadeTable.get(), static_cast<std::size_t>(fractal.width)};
}

}  // namespace

// Two passes: the mapping runs without a call in between, so its constants stay in registers
// (a call would make the compiler save and restore them for every point); then one SetPixel per
// visible point.
template <typename PointColour>
void GuiIFSFractal::PlotBatch(HDC dc, PointColour colourOf) {
    const guiifs::PixelMapping mapping(xMin, yMin, xMax, yMax, xScale, yScale, xCentre, yCentre,
                                       width, height);
    const IFSPoint* batch = points.get();
    std::int32_t pixelX[batchSize];
    std::int32_t pixelY[batchSize];
    std::int32_t pointIndex[batchSize];
    int visible = 0;
    for (int i = 0; i < batchSize; ++i) {
        const double u = mapping.U(batch[i].x);
        const double v = mapping.V(batch[i].y);
        if (!mapping.Inside(u, v)) continue;
        pixelX[visible] = mapping.Px(u);
        pixelY[visible] = mapping.Py(v);
        pointIndex[visible] = i;
        ++visible;
    }
    const std::int32_t left = xOrigin;
    const std::int32_t top = yOrigin;
    for (int k = 0; k < visible; ++k) {
        SetPixel(dc, left + pixelX[k], top + pixelY[k],
                 colourOf(pointIndex[k], pixelX[k], pixelY[k]));
    }
}

void GuiIFSFractal::DrawStep(HDC dc) {
    const bool shaded = colourSystem == Shade;
    Iterate(batchSize, points.get(), shaded ? pointColours.get() : nullptr);
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    pointsDrawn = pointsDrawn > most - batchSize ? most : pointsDrawn + batchSize;
    if (width <= 0 || height <= 0) return;

    const std::int32_t base = paletteBase;
    switch (colourSystem) {
        case Shade:
            PlotBatch(dc, [colours = pointColours.get(), base](int i, std::int32_t, std::int32_t) {
                const IFSColour& c = colours[i];
                return guiifs::DeviceColour(base, RGB(c.red, c.green, c.blue));
            });
            break;
        case Intensity:
            // Without buffers (PrepareDisplay not run for this picture) there is nothing to plot.
            if (!hits) return;
            PlotBatch(dc,
                      [buffers = BuffersOf(*this), base](int, std::int32_t px, std::int32_t py) {
                          return guiifs::DeviceColour(base, buffers.Hit(px, py));
                      });
            break;
        default: {
            const COLORREF colour = guiifs::DeviceColour(
                base, RGB(solidColour.red, solidColour.green, solidColour.blue));
            if (!plottedPixels) {
                PlotBatch(dc, [colour](int, std::int32_t, std::int32_t) { return colour; });
                break;
            }
            // Whether any pixel was new is all the watcher needs: no count, no branch.
            std::uint64_t fresh = 0;
            PlotBatch(dc, [colour, marks = plottedPixels, w = static_cast<std::size_t>(width),
                           &fresh](int, std::int32_t px, std::int32_t py) {
                const std::size_t bit = static_cast<std::size_t>(py) * w +
                                        static_cast<std::size_t>(px);
                const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
                std::uint64_t& word = marks[bit / 64];
                fresh |= ~word & mask;
                word |= mask;
                return colour;
            });
            if (fresh) ++newlyPlotted;
            break;
        }
    }
}

COLORREF GuiIFSFractal::PlotIntensity(std::int32_t px, std::int32_t py) {
    return BuffersOf(*this).Hit(px, py);
}

void GuiIFSFractal::ClearIntensityBuffers() {
    if (!maxRed) return;
    const std::size_t count = PixelCount();
    std::memset(maxRed.get(), 0, count);
    std::memset(maxGreen.get(), 0, count);
    std::memset(maxBlue.get(), 0, count);
}
