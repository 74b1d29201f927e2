#include "render/ThreadedRenderer.h"

#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSHitLevels.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/GuiIFSPlotKernel.h"
#include "render/BatchOrder.h"
#include "render/RenderCanvas.h"
#include "render/RenderSegments.h"
#include "render/ThreadTeam.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace render {

namespace {

constexpr std::int32_t kBatch = GuiIFSFractal::batchSize;
// 6400 points between progress reports.
constexpr std::int64_t kBatchesPerReport = 64;

struct RenderJob {
    const GuiIFSFractal& fractal;
    BatchOrder order;
    std::int64_t batches;
};

// What the threads share while they draw.
struct Drawing {
    const RenderJob& job;
    RenderSegments segments;
    std::atomic<std::size_t> nextSegment{0};
    std::atomic<std::int64_t> batchesDone{0};
};

std::size_t PixelsOf(const GuiIFSFractal& fractal) {
    return static_cast<std::size_t>(fractal.width) * static_cast<std::size_t>(fractal.height);
}

// One batch's points into the canvas. A function of its own, so that the loop keeps the mapping
// in registers rather than sharing them with the segment loop's bookkeeping.
template <typename Canvas>
[[gnu::noinline]] void PlotBatch(Canvas& canvas, const guiifs::PixelMapping& mapping,
                                 std::size_t width, std::int32_t base, const IFSPoint* points,
                                 const COLORREF* colours) {
    constexpr bool shaded = std::is_same_v<Canvas, ShadeCanvas>;
    guiifs::PlotPoints(mapping, points, kBatch, [&](int i, std::uint32_t px, std::uint32_t py) {
        canvas.Plot(std::size_t{py} * width + px,
                    shaded ? guiifs::DeviceColour(base, colours[i]) : 0);
    });
}

// Takes segments until none is left (or the canvas can take no more) and plots their batches
// with the drawing step's mapping.
template <typename Canvas>
void DrawSegments(Drawing& drawing, Canvas& canvas, const std::function<void()>& report) {
    constexpr bool shaded = std::is_same_v<Canvas, ShadeCanvas>;
    const RenderJob& job = drawing.job;
    const GuiIFSFractal& fractal = job.fractal;
    const guiifs::PixelMapping mapping(fractal.xMin, fractal.yMin, fractal.xMax, fractal.yMax,
                                       fractal.xScale, fractal.yScale, fractal.xCentre,
                                       fractal.yCentre, fractal.width, fractal.height);
    const std::size_t width = static_cast<std::size_t>(fractal.width);
    const std::int32_t base = fractal.paletteBase;
    IFSPoint points[kBatch];
    COLORREF colours[kBatch];
    // The batch whose generator starts at `state`.
    const auto plotBatch = [&](std::uint32_t state) {
        if constexpr (shaded)
            fractal.IterateRgb(kBatch, points, colours, state);
        else
            fractal.Iterate(kBatch, points, nullptr, state);
        PlotBatch(canvas, mapping, width, base, points, colours);
    };
    while (canvas.CanTake()) {
        const std::size_t segment = drawing.nextSegment.fetch_add(1, std::memory_order_relaxed);
        if (segment >= drawing.segments.Count()) return;
        canvas.Take(segment);
        const std::int64_t end = drawing.segments.End(segment);
        std::int64_t batch = drawing.segments.Begin(segment);
        std::uint32_t state = job.order.StateOf(static_cast<std::uint64_t>(batch));
        while (batch < end) {
            const std::int64_t first = batch;
            for (const std::int64_t reportAt = std::min(batch + kBatchesPerReport, end);
                 batch < reportAt; ++batch) {
                plotBatch(state);
                state = job.order.NextAfter(state);
            }
            drawing.batchesDone.fetch_add(batch - first, std::memory_order_relaxed);
            if (report) report();
        }
    }
}

// Sets a band's pixels on the bitmap, from its own thread: SetPixel takes no lock, and the bands
// share no pixel, so the picture is the same as from one thread.
struct BandPainter {
    HDC dc;
    std::size_t width;
    int xOrigin, yOrigin;

    void Set(std::size_t pixel, COLORREF colour) const {
        SetPixel(dc, xOrigin + static_cast<int>(pixel % width),
                 yOrigin + static_cast<int>(pixel / width), colour);
    }
};

// Each pixel of [begin, end) where a point fell gets the device colour it ends with.
void Combine(const std::vector<const SolidCanvas*>& canvases, GuiIFSFractal& fractal,
             std::size_t begin, std::size_t end, const BandPainter& out) {
    const COLORREF colour = guiifs::DeviceColour(
        fractal.paletteBase,
        RGB(fractal.solidColour.red, fractal.solidColour.green, fractal.solidColour.blue));
    // Bands begin at a word's first pixel, and no bit lies beyond the last pixel.
    for (std::size_t word = begin / 64; word < (end + 63) / 64; ++word) {
        std::uint64_t hits = 0;
        for (const SolidCanvas* canvas : canvases) hits |= canvas->cells.Data()[word];
        for (; hits; hits &= hits - 1)
            out.Set(word * 64 + static_cast<std::size_t>(std::countr_zero(hits)), colour);
    }
}

// The summed hits raise the pixel's level as that many drawing-step hits would, and its
// maxima and colour follow as they would after the last of them.
void Combine(const std::vector<const IntensityCanvas*>& canvases, GuiIFSFractal& fractal,
             std::size_t begin, std::size_t end, const BandPainter& out) {
    BYTE* hits = fractal.hits.get();
    BYTE* maxRed = fractal.maxRed.get();
    BYTE* maxGreen = fractal.maxGreen.get();
    BYTE* maxBlue = fractal.maxBlue.get();
    const COLORREF* shadeTable = fractal.shadeTable.get();
    for (std::size_t pixel = begin; pixel < end; ++pixel) {
        unsigned count = 0;
        for (const IntensityCanvas* canvas : canvases) count += canvas->cells.Data()[pixel];
        if (count == 0) continue;
        const BYTE level = guiifs::levelAfterHits[std::min(count, 255u)];
        hits[pixel] = level;
        const COLORREF shade = shadeTable[level];
        maxRed[pixel] = std::max(maxRed[pixel], GetRValue(shade));
        maxGreen[pixel] = std::max(maxGreen[pixel], GetGValue(shade));
        maxBlue[pixel] = std::max(maxBlue[pixel], GetBValue(shade));
        out.Set(pixel, guiifs::DeviceColour(fractal.paletteBase,
                                            RGB(maxRed[pixel], maxGreen[pixel], maxBlue[pixel])));
    }
}

void Combine(const std::vector<const ShadeCanvas*>& canvases, GuiIFSFractal& fractal,
             std::size_t begin, std::size_t end, const BandPainter& out) {
    // The device colour's kind byte, which the canvas leaves out.
    const COLORREF kind = fractal.paletteBase < 0 ? 0 : 0x01000000u;
    for (std::size_t pixel = begin; pixel < end; ++pixel) {
        std::size_t latestSegment = 0;
        std::uint32_t latest = 0;
        for (const ShadeCanvas* canvas : canvases) {
            const std::uint32_t cell = canvas->cells.Data()[pixel];
            if (!cell) continue;
            const std::size_t segment = canvas->SegmentOf(cell);
            if (latest && segment < latestSegment) continue;
            latestSegment = segment;
            latest = cell;
        }
        if (latest) out.Set(pixel, kind | (latest & 0xFFFFFFu));
    }
}

template <typename Canvas>
bool Render(const RenderJob& job, GuiIFSFractal& fractal, MemoryBitmap& bitmap, int threads,
            const RenderProgress& progress, std::string& error) {
    const std::size_t pixels = PixelsOf(fractal);
    const std::int64_t total = job.batches * kBatch;
    // Each canvas is made by a thread of its own, which also touches it first.
    std::vector<std::optional<Canvas>> canvases(static_cast<std::size_t>(threads));
    RunOnThreads(threads, [&](int index) {
        std::optional<Canvas>& canvas = canvases[static_cast<std::size_t>(index)];
        canvas.emplace(pixels);
        if (!canvas->cells.Ready()) canvas.reset();
    });
    // A canvas without memory leaves the segments to the others.
    std::vector<Canvas*> drawn;
    for (std::optional<Canvas>& canvas : canvases)
        if (canvas) drawn.push_back(&*canvas);
    if (drawn.empty()) {
        error = "out of memory for a " + std::to_string(fractal.width) + "x" +
                std::to_string(fractal.height) + " render";
        return false;
    }
    // No more segments than the canvases can take between them, so they take them all.
    const std::size_t mostSegments = Canvas::kMostSegments > SIZE_MAX / drawn.size()
                                         ? SIZE_MAX
                                         : Canvas::kMostSegments * drawn.size();
    Drawing drawing{job, RenderSegments(job.batches, static_cast<int>(drawn.size()), mostSegments)};
    const std::function<void()> report = [&] {
        if (progress) progress(drawing.batchesDone.load(std::memory_order_relaxed) * kBatch, total);
    };
    RunOnThreads(static_cast<int>(drawn.size()), [&](int index) {
        DrawSegments(drawing, *drawn[static_cast<std::size_t>(index)],
                     index == 0 ? report : std::function<void()>());
    });
    if (drawing.batchesDone.load() < job.batches) {
        error = "the render threads stopped early";
        return false;
    }

    const BandPainter painter{bitmap.Dc(), static_cast<std::size_t>(fractal.width), fractal.xOrigin,
                              fractal.yOrigin};
    const int bands = static_cast<int>(std::min<std::size_t>(drawn.size(), pixels));
    // Bands of whole 64-pixel words, which a Solid canvas keeps together.
    const auto bandStart = [&](int band) {
        return band == bands ? pixels : pixels * static_cast<std::size_t>(band) / bands / 64 * 64;
    };
    const std::vector<const Canvas*> merged(drawn.begin(), drawn.end());
    RunOnThreads(bands, [&](int band) {
        Combine(merged, fractal, bandStart(band), bandStart(band + 1), painter);
    });
    if (progress) progress(total, total);
    return true;
}

}  // namespace

int RenderThreads(int threads, int colourSystem, int width, int height) {
    const std::size_t bitsPerPixel = colourSystem == Shade       ? ShadeCanvas::bitsPerPixel
                                     : colourSystem == Intensity ? IntensityCanvas::bitsPerPixel
                                                                 : SolidCanvas::bitsPerPixel;
    const std::size_t canvasBytes = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::max(width, 1)) *
               static_cast<std::size_t>(std::max(height, 1)) * bitsPerPixel / 8);
    const std::size_t fitting = std::max<std::size_t>(1, kMostCanvasBytes / canvasBytes);
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), fitting));
}

bool RenderFractalThreaded(GuiIFSFractal& fractal, MemoryBitmap& bitmap, std::int64_t points,
                           int threads, const RenderProgress& progress, std::string& error) {
    fractal.paletteBase = bitmap.PaletteBase();
    fractal.pointsDrawn = 0;
    fractal.PrepareDisplay(nullptr, bitmap.Width(), bitmap.Height(), 0, 0);
    const std::int64_t batches = (std::max<std::int64_t>(points, 0) + kBatch - 1) / kBatch;
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    fractal.pointsDrawn = static_cast<std::int32_t>(std::min(batches * kBatch, most));

    // The threads share the IFS and only read its rule table.
    fractal.PrepareRuleTable();
    const BatchOrder order(fractal, kBatch, ifsRandomState);
    // The engine's stream goes on after the render's last batch.
    ifsRandomState = order.StateOf(static_cast<std::uint64_t>(batches));
    if (fractal.width <= 0 || fractal.height <= 0 || batches == 0) return true;
    const RenderJob job{fractal, order, batches};
    // No more threads than the smallest segments would keep busy.
    const int workers = static_cast<int>(std::min<std::int64_t>(
        RenderThreads(threads, fractal.colourSystem, fractal.width, fractal.height),
        (batches + RenderSegments::kFewestBatches - 1) / RenderSegments::kFewestBatches));
    switch (fractal.colourSystem) {
        case Shade:
            return Render<ShadeCanvas>(job, fractal, bitmap, workers, progress, error);
        case Intensity:
            // Without buffers (an empty drawing area) there is nothing to plot.
            if (!fractal.hits) return true;
            return Render<IntensityCanvas>(job, fractal, bitmap, workers, progress, error);
        default:
            return Render<SolidCanvas>(job, fractal, bitmap, workers, progress, error);
    }
}

}  // namespace render
