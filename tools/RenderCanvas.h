// What one render thread keeps of the points it plots, per colour system, so that the threads'
// parts combine into exactly the picture the drawing step would draw from the same batches in
// their defined order: Solid needs only which pixels were hit (a union), Intensity how often (a
// sum), and Shade the colour of each pixel's last point and which batch it came from (the
// latest batch wins, so the threads need not draw the batches in order).
#ifndef NIMBOLUX_TOOLS_RENDERCANVAS_H
#define NIMBOLUX_TOOLS_RENDERCANVAS_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tools {

// Zeroed memory from calloc: pages the picture never touches are never made.
template <typename Cell>
class ZeroedCells {
public:
    explicit ZeroedCells(std::size_t count)
        : cells(static_cast<Cell*>(std::calloc(count ? count : 1, sizeof(Cell)))) {}
    bool Ready() const { return cells != nullptr; }
    Cell* Data() const { return cells.get(); }

private:
    struct Free {
        void operator()(Cell* cells) const { std::free(cells); }
    };
    std::unique_ptr<Cell, Free> cells;
};

// One byte per pixel: 1 once hit.
struct SolidCanvas {
    static constexpr std::size_t bytesPerPixel = 1;
    explicit SolidCanvas(std::size_t pixels) : cells(pixels) {}
    void Plot(std::size_t pixel, std::uint64_t, COLORREF) { cells.Data()[pixel] = 1; }
    ZeroedCells<std::uint8_t> cells;
};

// One byte per pixel: the hits, counted up to 255 (the level is full from the 120th on).
struct IntensityCanvas {
    static constexpr std::size_t bytesPerPixel = 1;
    explicit IntensityCanvas(std::size_t pixels) : cells(pixels) {}
    void Plot(std::size_t pixel, std::uint64_t, COLORREF) {
        std::uint8_t& count = cells.Data()[pixel];
        count = static_cast<std::uint8_t>(count + (count != 255));
    }
    ZeroedCells<std::uint8_t> cells;
};

// Eight bytes per pixel: (batch + 1) above the low 24 bits of the device colour, 0 when never
// hit, so that the larger of two cells holds the later point.
struct ShadeCanvas {
    static constexpr std::size_t bytesPerPixel = 8;
    explicit ShadeCanvas(std::size_t pixels) : cells(pixels) {}
    void Plot(std::size_t pixel, std::uint64_t batch, COLORREF deviceColour) {
        cells.Data()[pixel] = (batch + 1) << 24 | (deviceColour & 0xFFFFFFu);
    }
    ZeroedCells<std::uint64_t> cells;
};

}  // namespace tools

#endif
