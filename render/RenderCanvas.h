// What one render thread keeps of the points it plots, per colour system, so that the threads'
// parts combine into exactly the picture the drawing step would draw from the same batches in
// their defined order: Solid needs only which pixels were hit (a union), Intensity how often (a
// sum), and Shade the colour of each pixel's last point and which segment of the render it came
// from (RenderSegments: the latest segment wins, so the threads need not draw them in order).
#ifndef NIMBOLUX_RENDER_RENDERCANVAS_H
#define NIMBOLUX_RENDER_RENDERCANVAS_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace render {

// How a canvas gets its zeroed cells. `whenTouched`: from calloc, so pages the picture never
// touches are never made; for cells that are only written. `now`: zeroed by the constructing
// thread, for cells that are read before they are written: a read of an untouched page maps the
// shared zero page, and the write after it replaces that mapping, which costs every thread of the
// process a TLB flush; with all threads plotting, those flushes took a fifth of the render.
enum class Zeroing { whenTouched, now };

template <typename Cell>
class ZeroedCells {
public:
    explicit ZeroedCells(std::size_t count, Zeroing zeroing = Zeroing::whenTouched)
        : cells(Allocate(count ? count : 1, zeroing)) {}
    bool Ready() const { return cells != nullptr; }
    Cell* Data() const { return cells.get(); }

private:
    static constexpr std::size_t kPageBytes = 4096;
    static Cell* Allocate(std::size_t count, Zeroing zeroing) {
        if (zeroing == Zeroing::whenTouched)
            return static_cast<Cell*>(std::calloc(count, sizeof(Cell)));
        if (count > SIZE_MAX / sizeof(Cell)) return nullptr;
        // Written through a volatile pointer: the compiler would otherwise turn malloc and a
        // zeroing store into calloc, which leaves the pages untouched.
        void* memory = std::malloc(count * sizeof(Cell));
        if (!memory) return nullptr;
        volatile unsigned char* bytes = static_cast<unsigned char*>(memory);
        for (std::size_t at = 0; at < count * sizeof(Cell); at += kPageBytes) bytes[at] = 0;
        std::memset(memory, 0, count * sizeof(Cell));
        return static_cast<Cell*>(memory);
    }
    struct Free {
        void operator()(Cell* cells) const { std::free(cells); }
    };
    std::unique_ptr<Cell, Free> cells;
};

// Every canvas takes on the render's segments one after another (Take, while it CanTake) and
// plots their points in order. Solid and Intensity combine hits in any order, so they take any
// number of segments and need not know which.
struct AnySegments {
    static constexpr std::size_t kMostSegments = SIZE_MAX;
    bool CanTake() const { return true; }
    void Take(std::size_t) {}
};

// One bit per pixel, 64 pixels a word: set once hit. A canvas of 1080p is 260 kB, small enough
// to stay in a core's own cache while the thread plots at random all over it.
struct SolidCanvas : AnySegments {
    static constexpr std::size_t bitsPerPixel = 1;
    explicit SolidCanvas(std::size_t pixels) : cells((pixels + 63) / 64, Zeroing::now) {}
    void Plot(std::size_t pixel, COLORREF) {
        cells.Data()[pixel / 64] |= std::uint64_t{1} << (pixel % 64);
    }
    ZeroedCells<std::uint64_t> cells;
};

// One byte per pixel: the hits, counted up to 255 (the level is full from the 120th on).
struct IntensityCanvas : AnySegments {
    static constexpr std::size_t bitsPerPixel = 8;
    explicit IntensityCanvas(std::size_t pixels) : cells(pixels, Zeroing::now) {}
    void Plot(std::size_t pixel, COLORREF) {
        std::uint8_t& count = cells.Data()[pixel];
        count = static_cast<std::uint8_t>(count + (count != 255));
    }
    ZeroedCells<std::uint8_t> cells;
};

// Four bytes per pixel: the device colour's low 24 bits under a byte that tells which of the
// canvas's segments the point came from (1 for its first, 0 when never hit). A canvas takes its
// segments in the render's order, so within a canvas a later point is in a later or the same
// segment, and SegmentOf tells the render's segment to compare cells of different canvases by.
struct ShadeCanvas {
    static constexpr std::size_t bitsPerPixel = 32;
    static constexpr std::size_t kMostSegments = 255;
    explicit ShadeCanvas(std::size_t pixels) : cells(pixels) { taken.reserve(kMostSegments); }
    bool CanTake() const { return taken.size() < kMostSegments; }
    void Take(std::size_t segment) {
        taken.push_back(segment);
        tag = static_cast<std::uint32_t>(taken.size()) << 24;
    }
    void Plot(std::size_t pixel, COLORREF deviceColour) {
        cells.Data()[pixel] = tag | (deviceColour & 0xFFFFFFu);
    }
    // The render's segment of a hit cell's point.
    std::size_t SegmentOf(std::uint32_t cell) const { return taken[(cell >> 24) - 1]; }
    ZeroedCells<std::uint32_t> cells;
    std::vector<std::size_t> taken;  // the render's segments, in the order taken
    std::uint32_t tag = 0;
};

}  // namespace render

#endif
