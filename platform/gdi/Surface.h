// A top-level window's pixels (or a memory bitmap's): 32 bits per pixel, 0x00RRGGBB, row by row.
// Drawing marks 64x64 tiles dirty with relaxed atomics so any thread can draw while the GUI thread
// collects the dirty area and presents it, without a lock on the hot path.
#ifndef NIMBOLUX_PLATFORM_GDI_SURFACE_H
#define NIMBOLUX_PLATFORM_GDI_SURFACE_H

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Surface {
public:
    static constexpr int kTileShift = 6;

    Surface(int width, int height);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint32_t* Pixels() { return pixels.data(); }
    const std::uint32_t* Pixels() const { return pixels.data(); }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }

    // (x, y) must lie inside the surface.
    void MarkDirty(int x, int y) {
        std::atomic<std::uint8_t>& tile =
            tiles[static_cast<std::size_t>(y >> kTileShift) * tilesAcross + (x >> kTileShift)];
        if (tile.load(std::memory_order_relaxed) == 0) tile.store(1, std::memory_order_relaxed);
    }
    // Clipped to the surface.
    void MarkDirty(const RECT& area);
    // Appends the dirty area as rectangles (whole tiles, clipped, neighbours in a row merged) and
    // clears it. Returns whether anything was dirty.
    bool TakeDirty(std::vector<RECT>& out);

private:
    int width;
    int height;
    int tilesAcross;
    int tilesDown;
    std::vector<std::uint32_t> pixels;
    std::unique_ptr<std::atomic<std::uint8_t>[]> tiles;
};

}  // namespace platform

#endif
