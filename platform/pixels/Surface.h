// A top-level window's pixels (or a memory bitmap's): 32 bits per pixel, 0x00RRGGBB, row by row.
// Drawing marks 64x64 tiles dirty with relaxed atomics so any thread can draw while the GUI thread
// collects the dirty area and presents it, without a lock on the hot path. Pixels are stored and
// read with relaxed atomic accesses (plain moves on x86) for the same reason.
#ifndef NIMBOLUX_PLATFORM_PIXELS_SURFACE_H
#define NIMBOLUX_PLATFORM_PIXELS_SURFACE_H

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The surface's dirty flags: one per 64x64 tile, row by row.
struct TileGrid {
    static constexpr int kShift = 6;
    static constexpr int kSize = 1 << kShift;

    TileGrid() = default;
    TileGrid(int width, int height)
        : across((width + kSize - 1) >> kShift), down((height + kSize - 1) >> kShift) {}
    std::size_t Count() const { return static_cast<std::size_t>(across) * down; }
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * across + column;
    }
    // The flag of pixel (x, y).
    std::size_t IndexOf(std::size_t x, std::size_t y) const {
        return (y >> kShift) * static_cast<std::size_t>(across) + (x >> kShift);
    }
    // Marks a flag with a load first: a tile drawn all the time stays in the cache unwritten.
    static void Mark(std::atomic<std::uint8_t>& flag) {
        if (flag.load(std::memory_order_relaxed) == 0) flag.store(1, std::memory_order_relaxed);
    }

    int across = 0;
    int down = 0;
};

class Surface {
public:
    // Rows are kept top-down in memory unless `bottomUp` (a bottom-up DIB section, whose bits
    // begin with the last row). Sizes below 1 become 1.
    Surface(int width, int height, bool bottomUp = false);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    bool BottomUp() const { return stride < 0; }
    // The memory as a whole, in its own row order.
    std::uint32_t* Pixels() { return pixels.get(); }
    const std::uint32_t* Pixels() const { return pixels.get(); }
    // Row y counted from the top, whatever the memory order.
    std::uint32_t* Row(int y) { return rowZero + static_cast<std::ptrdiff_t>(y) * stride; }
    const std::uint32_t* Row(int y) const {
        return rowZero + static_cast<std::ptrdiff_t>(y) * stride;
    }
    std::ptrdiff_t Stride() const { return stride; }

    // (x, y) must lie inside the surface.
    void Store(int x, int y, std::uint32_t pixel) {
        std::atomic_ref<std::uint32_t>(Row(y)[x]).store(pixel, std::memory_order_relaxed);
    }
    std::uint32_t Load(int x, int y) const {
        return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(Row(y)[x]))
            .load(std::memory_order_relaxed);
    }
    // Fills `area` (clipped) and marks it dirty.
    void Fill(const RECT& area, std::uint32_t pixel);
    // Copies `area` of `from` to (x, y) here and marks it dirty; both must lie inside their
    // surfaces. The result is as if all of `area` were read first, also when `from` is this one.
    void CopyIn(const Surface& from, const RECT& area, int x, int y);
    // Copies `area` (clipped) into `out`, row by row, `outStride` pixels apart; for presenting.
    void CopyOut(const RECT& area, std::uint32_t* out, std::ptrdiff_t outStride) const;

    // (x, y) must lie inside the surface.
    void MarkDirty(int x, int y) {
        TileGrid::Mark(
            tiles[grid.IndexOf(static_cast<std::size_t>(x), static_cast<std::size_t>(y))]);
    }
    // Clipped to the surface.
    void MarkDirty(const RECT& area);
    // Appends the dirty area as rectangles (whole tiles, clipped, neighbours in a row merged) and
    // clears it. Returns whether anything was dirty.
    bool TakeDirty(std::vector<RECT>& out);
    // The presenter's TakeDirty, once a frame: this round's dirty tiles and again those the
    // previous call took. A drawing thread tests its tile's flag with a relaxed load that may
    // pass its own pixel store, so a pixel stored just as the flag is taken can reach this
    // thread only after that frame copied the tile, and nothing marks the tile again. A frame
    // later the store has long been visible, so every pixel is shown within two frames, with no
    // fence per pixel; on a surface drawn all the time the repeated tiles are mostly dirty anyway.
    // `repeatedOnly`: every tile taken is such a repeat; no tile was marked since the last call.
    enum class PresentRound { nothing, repeatedOnly, fresh };
    PresentRound TakeDirtyForPresent(std::vector<RECT>& out);

    // `area` clipped to the surface; false when nothing is left.
    bool Clip(RECT& area) const;

    // What a DC keeps to store a pixel and mark its tile without going through the surface.
    struct Access {
        std::uint32_t* rowZero;
        std::ptrdiff_t stride;
        std::atomic<std::uint8_t>* tiles;
        TileGrid grid;
        // (x, y) must lie inside the surface.
        void MarkDirty(std::size_t x, std::size_t y) const {
            TileGrid::Mark(tiles[grid.IndexOf(x, y)]);
        }
    };
    Access Direct() { return Access{rowZero, stride, tiles.get(), grid}; }

private:
    int width;
    int height;
    TileGrid grid;
    // From calloc: a large block comes as fresh zero pages, so a new surface costs no pass over
    // its pixels, and pages nothing draws on stay shared zero pages.
    struct FreePixels {
        void operator()(std::uint32_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<std::uint32_t[], FreePixels> pixels;
    std::uint32_t* rowZero;
    std::ptrdiff_t stride;
    std::unique_ptr<std::atomic<std::uint8_t>[]> tiles;
    // Takes the flags; with `lastRound` also the tiles it holds, and leaves this round's there.
    PresentRound TakeTiles(std::vector<RECT>& out, std::vector<std::uint8_t>* lastRound);
    std::mutex presentLock;  // over takenLastRound: presenting may pass between threads
    std::vector<std::uint8_t> takenLastRound;
};

}  // namespace platform

#endif
