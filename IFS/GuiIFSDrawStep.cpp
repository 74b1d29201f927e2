// The hot path: one batch of the chaos game plotted with SetPixel, in the picture's colour
// system. The colour system is chosen once per batch; each point costs the mapping, four
// comparisons of doubles against the drawing area and, when inside, a look at what the picture
// already shows there (ShownPixels): only a point that changes its pixel costs a SetPixel.
// The picture is the same as with one SetPixel per visible point.
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSHitLevels.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/GuiIFSPlotKernel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The highest cube base whose palette indices (base + 215) leave a byte for their marks.
constexpr std::int32_t kMostMarkedBase = 254 - 215;

// The Intensity buffers in locals: stores through byte pointers may alias anything, so reading
// the owning pointers from the object after each store would reload them for every pixel.
struct IntensityBuffers {
    BYTE* hits;
    BYTE* maxRed;
    BYTE* maxGreen;
    BYTE* maxBlue;
    const COLORREF* shadeTable;
    std::size_t width;

    bool AtTopLevel(std::uint32_t px, std::uint32_t py) const {
        return hits[std::size_t{py} * width + px] == 255;
    }

    // One more hit on pixel (px, py): the hit level rises, each maximum takes the brighter of
    // itself and the level's shade, and the pixel shows the maxima. `changed` tells whether that
    // differs from what it showed before, a black pixel counting as changed.
    COLORREF Hit(std::uint32_t px, std::uint32_t py, bool& changed) const {
        const std::size_t k = std::size_t{py} * width + px;
        const BYTE level = guiifs::nextHitLevel[hits[k]];
        hits[k] = level;
        const COLORREF shade = shadeTable[level];
        const BYTE oldRed = maxRed[k], oldGreen = maxGreen[k], oldBlue = maxBlue[k];
        const BYTE red = std::max(oldRed, GetRValue(shade));
        const BYTE green = std::max(oldGreen, GetGValue(shade));
        const BYTE blue = std::max(oldBlue, GetBValue(shade));
        maxRed[k] = red;
        maxGreen[k] = green;
        maxBlue[k] = blue;
        const COLORREF before = RGB(oldRed, oldGreen, oldBlue);
        const COLORREF now = RGB(red, green, blue);
        changed = now != before || before == 0;
        return now;
    }
};

IntensityBuffers BuffersOf(GuiIFSFractal& fractal) {
    return {fractal.hits.get(),       fractal.maxRed.get(),
            fractal.maxGreen.get(),   fractal.maxBlue.get(),
            fractal.shadeTable.get(), static_cast<std::size_t>(fractal.width)};
}

// A pixel's bit in a bitmap of one bit per pixel of the area, row by row.
struct PixelBit {
    std::uint64_t& word;
    std::uint64_t mask;

    PixelBit(std::uint64_t* bits, std::size_t width, std::uint32_t px, std::uint32_t py)
        : word(bits[(std::size_t{py} * width + px) / 64]),
          mask(std::uint64_t{1} << ((std::size_t{py} * width + px) % 64)) {}
};

}  // namespace

// Two passes: the mapping and the look at each pixel run without a call in between, so their
// constants stay in registers (a call would make the compiler save and restore them for every
// point); then one SetPixel per pixel that changes. With pixels lent for the DC a store needs no
// call, so it is made in the first pass. `plot(i, px, py, colour)` says whether point i on pixel
// (px, py) changes it, and to which device colour. Returns the pixels set. Not inlined into
// DrawStep: on its own its loop keeps the mapping in registers.
template <typename Plot>
[[gnu::noinline]] int GuiIFSFractal::PlotBatch(HDC dc, Plot plot) {
    const guiifs::PixelMapping mapping(xMin, yMin, xMax, yMax, xScale, yScale, xCentre, yCentre,
                                       width, height);
    const IFSPoint* batch = points.get();
    int changed = 0;
    auto eachChange = [&](auto set) {
        guiifs::PlotPoints(mapping, batch, batchSize,
                           [&](int i, std::uint32_t px, std::uint32_t py, double u, double v) {
                               COLORREF colour = 0;
                               if (!plot(i, px, py, colour)) return;
                               set(px, py, colour, u, v);
                               ++changed;
                           });
    };
    if (paletteBase < 0 && lentPixels.CoverOn(dc, xOrigin, yOrigin, width, height)) {
        std::uint32_t* const corner = lentPixels.rowZero + yOrigin * lentPixels.stride + xOrigin;
        const std::ptrdiff_t stride = lentPixels.stride;
        // With px = trunc(u) + xCentre and py = yCentre − trunc(v), the pixel's index
        // py·stride + px is the centre's plus trunc(u) − trunc(v)·stride (inside the area both
        // truncate alike in any width of integer): fewer values held while the batch runs.
        const std::ptrdiff_t centre = yCentre * stride + xCentre;
        auto store = [corner, stride, centre](std::uint32_t, std::uint32_t, COLORREF colour,
                                              double u, double v) {
            corner[centre + static_cast<std::ptrdiff_t>(u) -
                   static_cast<std::ptrdiff_t>(v) * stride] = guiifs::LentPixels::PixelOf(colour);
        };
        if (!lentPixels.touched) {
            eachChange(store);
            return changed;
        }
        guiifs::TouchedBands& touched = *lentPixels.touched;
        const std::uint32_t left = static_cast<std::uint32_t>(xOrigin);
        const std::uint32_t top = static_cast<std::uint32_t>(yOrigin);
        // Only the box of the marked bands counts, so a batch marks the corners of the box of
        // what it stored, kept on the offsets (a pixel's Px rises with u, its Py falls with v).
        // The box as two pairs, (lowest u, lowest v) and (highest u, highest v), each updated by
        // one vector minimum or maximum (in the order of SSE's minpd and maxpd); a minimum picks
        // one of its values, so the box is the same as kept one by one.
        using Pair = double __attribute__((vector_size(16)));
        Pair low = {mapping.uHigh, mapping.vHigh}, high = {mapping.uLow, mapping.vLow};
        eachChange([&](std::uint32_t px, std::uint32_t py, COLORREF colour, double u, double v) {
            store(px, py, colour, u, v);
            const Pair offsets = {u, v};
            low = low < offsets ? low : offsets;
            high = high > offsets ? high : offsets;
        });
        if (changed > 0) {
            touched.Mark(left + static_cast<std::uint32_t>(mapping.Px(low[0])),
                         top + static_cast<std::uint32_t>(mapping.Py(high[1])));
            touched.Mark(left + static_cast<std::uint32_t>(mapping.Px(high[0])),
                         top + static_cast<std::uint32_t>(mapping.Py(low[1])));
        }
        return changed;
    }
    std::uint32_t pixelX[batchSize];
    std::uint32_t pixelY[batchSize];
    COLORREF colours[batchSize];
    eachChange([&](std::uint32_t px, std::uint32_t py, COLORREF colour, double, double) {
        pixelX[changed] = px;
        pixelY[changed] = py;
        colours[changed] = colour;
    });
    const std::int32_t left = xOrigin;
    const std::int32_t top = yOrigin;
    for (int k = 0; k < changed; ++k) {
        SetPixel(dc, left + static_cast<std::int32_t>(pixelX[k]),
                 top + static_cast<std::int32_t>(pixelY[k]), colours[k]);
    }
    return changed;
}

void GuiIFSFractal::DrawStep(HDC dc) {
    if (colourSystem == Shade)
        IterateRgb(batchSize, points.get(), pointColours.get());
    else
        Iterate(batchSize, points.get(), nullptr);
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    pointsDrawn = pointsDrawn > most - batchSize ? most : pointsDrawn + batchSize;
    if (width <= 0 || height <= 0) return;

    const std::int32_t base = paletteBase;
    guiifs::PlotTarget target{dc, xOrigin, yOrigin, width, height, 0};
    switch (colourSystem) {
        case Shade: {
            const COLORREF* pointColour = pointColours.get();
            if (base < 0) {
                PlotBatch(dc, [pointColour](int i, std::uint32_t, std::uint32_t, COLORREF& colour) {
                    colour = pointColour[i];
                    return true;
                });
                break;
            }
            // On a palette screen a point's colour, cut to the cube, is often the one its pixel
            // shows already: each pixel's mark is the palette index it shows plus one (0: not
            // known), so only bases whose indices stay below 255. The marks have a target of
            // their own, whose colour no Solid picture has.
            const guiifs::PlotTarget cube{
                dc, xOrigin, yOrigin, width, height, 0xFF000000u | static_cast<COLORREF>(base)};
            BYTE* marks = base <= kMostMarkedBase ? shown.Marks(cube) : nullptr;
            if (!marks) {
                PlotBatch(
                    dc, [pointColour, base](int i, std::uint32_t, std::uint32_t, COLORREF& colour) {
                        colour = guiifs::CubeColour(base, pointColour[i]);
                        return true;
                    });
                break;
            }
            PlotBatch(dc, [pointColour, base, marks, w = static_cast<std::size_t>(width)](
                              int i, std::uint32_t px, std::uint32_t py, COLORREF& colour) {
                colour = guiifs::CubeColour(base, pointColour[i]);
                BYTE& mark = marks[std::size_t{py} * w + px];
                const BYTE shows = static_cast<BYTE>(colour + 1);
                if (mark == shows) return false;
                mark = shows;
                return true;
            });
            break;
        }
        case Intensity: {
            // Without buffers (PrepareDisplay not run for this picture) there is nothing to plot.
            if (!hits) return;
            const IntensityBuffers buffers = BuffersOf(*this);
            if (!shown.MaximaShownOn(target)) {
                PlotBatch(
                    dc, [buffers, base](int, std::uint32_t px, std::uint32_t py, COLORREF& colour) {
                        bool changed;
                        colour = guiifs::DeviceColour(base, buffers.Hit(px, py, changed));
                        return true;
                    });
                break;
            }
            // Most hits of a long picture land on pixels at the top level: one look at the level.
            const bool topLevelShown = shown.TopLevelShown();
            PlotBatch(dc, [buffers, base, topLevelShown](int, std::uint32_t px, std::uint32_t py,
                                                         COLORREF& colour) {
                if (topLevelShown && buffers.AtTopLevel(px, py)) return false;
                bool changed;
                colour = guiifs::DeviceColour(base, buffers.Hit(px, py, changed));
                return changed;
            });
            break;
        }
        default:
            DrawSolid(dc, target);
            break;
    }
}

void GuiIFSFractal::DrawSolid(HDC dc, guiifs::PlotTarget& target) {
    const COLORREF solid = guiifs::DeviceColour(
        paletteBase, RGB(solidColour.red, solidColour.green, solidColour.blue));
    target.colour = solid;
    const std::size_t w = static_cast<std::size_t>(width);
    BYTE* marks = shown.Marks(target);
    if (!marks) {
        // Every visible point is set; a lent bitmap learns of each.
        std::uint64_t fresh = 0;
        PlotBatch(dc, [solid, lent = plottedPixels, w, &fresh](int, std::uint32_t px,
                                                               std::uint32_t py, COLORREF& colour) {
            if (lent) {
                const PixelBit bit(lent, w, px, py);
                fresh |= ~bit.word & bit.mask;
                bit.word |= bit.mask;
            }
            colour = solid;
            return true;
        });
        if (plottedPixels && fresh) ++newlyPlotted;
        return;
    }
    // The pixels set are the ones this picture had not set before: a lent bitmap learns of
    // them, and a batch that set any changed the screen.
    const int set = PlotBatch(dc, [solid, marks, lent = plottedPixels, w](
                                      int, std::uint32_t px, std::uint32_t py, COLORREF& colour) {
        BYTE& mark = marks[std::size_t{py} * w + px];
        if (mark) return false;
        mark = 1;
        if (lent) {
            const PixelBit bit(lent, w, px, py);
            bit.word |= bit.mask;
        }
        colour = solid;
        return true;
    });
    if (set > 0 && newlyPlotted < std::numeric_limits<std::int32_t>::max()) ++newlyPlotted;
}

COLORREF GuiIFSFractal::PlotIntensity(std::int32_t px, std::int32_t py) {
    bool changed;
    return BuffersOf(*this).Hit(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py),
                                changed);
}

void GuiIFSFractal::ClearIntensityBuffers() {
    if (!maxRed) return;
    const std::size_t count = PixelCount();
    std::memset(maxRed.get(), 0, count);
    std::memset(maxGreen.get(), 0, count);
    std::memset(maxBlue.get(), 0, count);
    shown.MaximaCleared();
}
