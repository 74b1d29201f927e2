// The hot path: one batch of the chaos game plotted with SetPixel, in the picture's colour
// system. The colour system is chosen once per batch; each point costs the mapping, four
// comparisons of doubles against the drawing area and, when inside, a look at what the picture
// already shows there (ShownPixels): only a point that changes its pixel costs a SetPixel.
// The picture is the same as with one SetPixel per visible point.
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSHitLevels.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/GuiIFSPlotKernel.h"
#include "IFS/IFSOrbit.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Shade's plotting as the orbit runs (guiifs::PlottingSink), in the three ways of PlotBatch.
// Into lent pixels. With px = trunc(u) + xCentre and py = yCentre − trunc(v), the pixel's index
// py·stride + px is the centre's index plus trunc(u) − trunc(v)·stride: two fewer values in
// registers while the orbit runs.
struct ShadeIntoLent {
    std::uint32_t* corner;  // pixel (0, 0) of the area
    std::ptrdiff_t stride;
    std::ptrdiff_t centre;  // the index of pixel (xCentre, yCentre)

    void operator()(std::uint32_t, std::uint32_t, double u, double v, COLORREF rgb) const {
        // Inside the area both truncate to the same in any width of integer.
        const auto across = static_cast<std::ptrdiff_t>(u);
        const auto down = static_cast<std::ptrdiff_t>(v);
        corner[centre + across - down * stride] = guiifs::LentPixels::PixelOf(rgb);
    }
};

// Into lent pixels, keeping the box of the offsets stored to, as PlotBatch does. The box is
// kept as two pairs, (lowest u, lowest v) and (highest u, highest v), each pair updated by one
// vector minimum or maximum; a minimum picks one of its values, so the box is the same. It
// starts empty (low above high).
struct ShadeIntoTracked {
    using Pair = double __attribute__((vector_size(16)));
    ShadeIntoLent store;
    Pair low, high;

    void operator()(std::uint32_t px, std::uint32_t py, double u, double v, COLORREF rgb) {
        store(px, py, u, v, rgb);
        const Pair offsets = {u, v};
        low = low < offsets ? low : offsets;
        high = high > offsets ? high : offsets;
    }
    bool Stored() const { return low[0] <= high[0]; }
};

// Into the arrays of the pixels to set with SetPixel, as device colours.
template <bool Cube>
struct ShadeForSetPixel {
    std::uint32_t* pixelX;
    std::uint32_t* pixelY;
    COLORREF* colours;
    std::int32_t base;
    int count = 0;
    void operator()(std::uint32_t px, std::uint32_t py, double, double, COLORREF rgb) {
        pixelX[count] = px;
        pixelY[count] = py;
        colours[count] = Cube ? guiifs::CubeColour(base, rgb) : rgb;
        ++count;
    }
};

// Into the arrays of the pixels to set with SetPixel, as palette colours, but only where the
// pixel does not show that colour already: on a palette screen a point often gives its pixel
// the cube colour it has. Each pixel's mark is the palette index it shows plus one (0: not
// known), so indices up to 254 only.
struct ShadeCubeForSetPixel {
    static constexpr std::int32_t kMostBase = 254 - 215;
    ShadeForSetPixel<true> set;
    BYTE* marks;
    std::size_t width;
    [[gnu::always_inline]] void operator()(std::uint32_t px, std::uint32_t py, double, double,
                                           COLORREF rgb) {
        BYTE& mark = marks[std::size_t{py} * width + px];
        const COLORREF colour = guiifs::CubeColour(set.base, rgb);
        const BYTE shows = static_cast<BYTE>(colour + 1);
        if (mark == shows) return;
        mark = shows;
        set.pixelX[set.count] = px;
        set.pixelY[set.count] = py;
        set.colours[set.count] = colour;
        ++set.count;
    }
};

// The orbit's points and colours also kept in the batch's arrays, as IterateRgb leaves them.
template <typename Sink>
struct KeepingSink {
    IFSPoint* points;
    COLORREF* colours;
    Sink sink;
    [[gnu::always_inline]] void operator()(std::int32_t i, double x, double y, COLORREF rgb) {
        points[i] = {x, y};
        colours[i] = rgb;
        sink(i, x, y, rgb);
    }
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
        auto store = [corner, stride](std::uint32_t px, std::uint32_t py, COLORREF colour,
                                      double = 0, double = 0) {
            corner[static_cast<std::ptrdiff_t>(py) * stride + px] =
                guiifs::LentPixels::PixelOf(colour);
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
        double lowU = mapping.uHigh, highU = mapping.uLow, lowV = mapping.vHigh,
               highV = mapping.vLow;
        eachChange([&](std::uint32_t px, std::uint32_t py, COLORREF colour, double u, double v) {
            store(px, py, colour);
            // In the order of SSE's minsd and maxsd, which then need no copies.
            lowU = lowU < u ? lowU : u;
            highU = highU > u ? highU : u;
            lowV = lowV < v ? lowV : v;
            highV = highV > v ? highV : v;
        });
        if (changed > 0) {
            touched.Mark(left + static_cast<std::uint32_t>(mapping.Px(lowU)),
                         top + static_cast<std::uint32_t>(mapping.Py(highV)));
            touched.Mark(left + static_cast<std::uint32_t>(mapping.Px(highU)),
                         top + static_cast<std::uint32_t>(mapping.Py(lowV)));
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

// A Shade batch plotted while its orbit runs, as PlotBatch would plot it from IterateRgb's
// arrays (which it fills all the same); false, with nothing drawn, when the rule table cannot draw
// it (ShadesByTable).
bool GuiIFSFractal::DrawShadeByTable(HDC dc) {
    PrepareRuleTable();
    const IFSRuleTable* table = ruleTable.get();
    if (!ifsorbit::ShadesByTable(*this, table)) return false;
    const guiifs::PixelMapping mapping(xMin, yMin, xMax, yMax, xScale, yScale, xCentre, yCentre,
                                       width, height);
    auto run = [&]<typename Plot>(Plot plot) {
        using Sink = KeepingSink<guiifs::PlottingSink<Plot>>;
        return ifsorbit::ShadeBatch(*this, table, batchSize, ifsRandomState,
                                    Sink{points.get(), pointColours.get(), {mapping, plot}})
            .sink.plot;
    };
    if (paletteBase < 0 && lentPixels.CoverOn(dc, xOrigin, yOrigin, width, height)) {
        const ShadeIntoLent store{lentPixels.rowZero + yOrigin * lentPixels.stride + xOrigin,
                                  lentPixels.stride, yCentre * lentPixels.stride + xCentre};
        if (!lentPixels.touched) {
            run(store);
            return true;
        }
        const ShadeIntoTracked box = run(
            ShadeIntoTracked{store, {mapping.uHigh, mapping.vHigh}, {mapping.uLow, mapping.vLow}});
        if (box.Stored()) {
            const std::uint32_t left = static_cast<std::uint32_t>(xOrigin);
            const std::uint32_t top = static_cast<std::uint32_t>(yOrigin);
            lentPixels.touched->Mark(left + static_cast<std::uint32_t>(mapping.Px(box.low[0])),
                                     top + static_cast<std::uint32_t>(mapping.Py(box.high[1])));
            lentPixels.touched->Mark(left + static_cast<std::uint32_t>(mapping.Px(box.high[0])),
                                     top + static_cast<std::uint32_t>(mapping.Py(box.low[1])));
        }
        return true;
    }
    std::uint32_t pixelX[batchSize];
    std::uint32_t pixelY[batchSize];
    COLORREF colours[batchSize];
    int count;
    if (paletteBase < 0) {
        count = run(ShadeForSetPixel<false>{pixelX, pixelY, colours, paletteBase}).count;
    } else {
        const ShadeForSetPixel<true> set{pixelX, pixelY, colours, paletteBase};
        // Marks of their own: a target whose colour no Solid picture has.
        const guiifs::PlotTarget target{
            dc, xOrigin, yOrigin, width, height, 0xFF000000u | static_cast<COLORREF>(paletteBase)};
        BYTE* marks =
            paletteBase <= ShadeCubeForSetPixel::kMostBase ? shown.Marks(target) : nullptr;
        count =
            marks ? run(ShadeCubeForSetPixel{set, marks, static_cast<std::size_t>(width)}).set.count
                  : run(set).count;
    }
    for (int k = 0; k < count; ++k) {
        SetPixel(dc, xOrigin + static_cast<std::int32_t>(pixelX[k]),
                 yOrigin + static_cast<std::int32_t>(pixelY[k]), colours[k]);
    }
    return true;
}

void GuiIFSFractal::DrawStep(HDC dc) {
    // Shade plots while it iterates when it can.
    const bool drawn = colourSystem == Shade && width > 0 && height > 0 && DrawShadeByTable(dc);
    if (!drawn) {
        if (colourSystem == Shade)
            IterateRgb(batchSize, points.get(), pointColours.get());
        else
            Iterate(batchSize, points.get(), nullptr);
    }
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    pointsDrawn = pointsDrawn > most - batchSize ? most : pointsDrawn + batchSize;
    if (drawn || width <= 0 || height <= 0) return;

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
            PlotBatch(dc,
                      [pointColour, base](int i, std::uint32_t, std::uint32_t, COLORREF& colour) {
                          colour = guiifs::CubeColour(base, pointColour[i]);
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
