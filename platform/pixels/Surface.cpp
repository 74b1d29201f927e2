#include "pixels/Surface.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

// Throws like the allocation it replaces, so that callers that guard against it still do.
std::uint32_t* ZeroedPixels(std::size_t count) {
    auto* pixels = static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)));
    if (!pixels) throw std::bad_alloc();
    return pixels;
}

}  // namespace

Surface::Surface(int width, int height, bool bottomUp)
    : width(std::max(width, 1)),
      height(std::max(height, 1)),
      grid(this->width, this->height),
      pixels(ZeroedPixels(static_cast<std::size_t>(this->width) * this->height)),
      rowZero(pixels.get()),
      stride(this->width),
      tiles(new std::atomic<std::uint8_t>[grid.Count()]) {
    if (bottomUp) {
        rowZero = pixels.get() + static_cast<std::size_t>(this->height - 1) * this->width;
        stride = -static_cast<std::ptrdiff_t>(this->width);
    }
    for (std::size_t i = 0; i < grid.Count(); ++i) tiles[i].store(0, std::memory_order_relaxed);
}

bool Surface::Clip(RECT& area) const {
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, width);
    area.bottom = std::min<LONG>(area.bottom, height);
    return area.left < area.right && area.top < area.bottom;
}

void Surface::Fill(const RECT& area, std::uint32_t pixel) {
    RECT clipped = area;
    if (!Clip(clipped)) return;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::uint32_t* row = Row(y);
        for (int x = clipped.left; x < clipped.right; ++x)
            std::atomic_ref<std::uint32_t>(row[x]).store(pixel, std::memory_order_relaxed);
    }
    MarkDirty(clipped);
}

void Surface::CopyOut(const RECT& area, std::uint32_t* out, std::ptrdiff_t outStride) const {
    RECT clipped = area;
    if (!Clip(clipped)) return;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const std::uint32_t* row = Row(y);
        std::uint32_t* target = out + (y - clipped.top) * outStride;
        for (int x = clipped.left; x < clipped.right; ++x)
            target[x - clipped.left] =
                std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(row[x]))
                    .load(std::memory_order_relaxed);
    }
}

void Surface::CopyIn(const Surface& from, const RECT& area, int x, int y) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    // Within one surface, rows and pixels are taken in the order that reads each before it is
    // overwritten.
    const bool same = &from == this;
    const bool upwards = same && y > area.top;
    const bool leftwards = same && y == area.top && x > area.left;
    for (int i = 0; i < height; ++i) {
        const int row = upwards ? height - 1 - i : i;
        const std::uint32_t* in = from.Row(area.top + row) + area.left;
        std::uint32_t* out = Row(y + row) + x;
        for (int j = 0; j < width; ++j) {
            const int column = leftwards ? width - 1 - j : j;
            const std::uint32_t pixel =
                std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(in[column]))
                    .load(std::memory_order_relaxed);
            std::atomic_ref<std::uint32_t>(out[column]).store(pixel, std::memory_order_relaxed);
        }
    }
    MarkDirty(RECT{x, y, x + width, y + height});
}

void Surface::MarkDirty(const RECT& area) {
    RECT clipped = area;
    if (!Clip(clipped)) return;
    const int firstColumn = clipped.left >> TileGrid::kShift;
    const int lastColumn = (clipped.right - 1) >> TileGrid::kShift;
    for (int row = clipped.top >> TileGrid::kShift; row <= (clipped.bottom - 1) >> TileGrid::kShift;
         ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            tiles[grid.Index(column, row)].store(1, std::memory_order_relaxed);
}

bool Surface::TakeDirty(std::vector<RECT>& out) {
    return TakeTiles(out, nullptr) != PresentRound::nothing;
}

Surface::PresentRound Surface::TakeDirtyForPresent(std::vector<RECT>& out) {
    std::lock_guard<std::mutex> hold(presentLock);
    if (takenLastRound.empty()) takenLastRound.assign(grid.Count(), 0);
    return TakeTiles(out, &takenLastRound);
}

Surface::PresentRound Surface::TakeTiles(std::vector<RECT>& out,
                                         std::vector<std::uint8_t>* lastRound) {
    const int tile = TileGrid::kSize;
    bool any = false;
    bool fresh = false;
    for (int row = 0; row < grid.down; ++row) {
        int first = -1;  // the first tile of the run being gathered
        for (int column = 0; column <= grid.across; ++column) {
            bool present = false;
            if (column < grid.across) {
                const std::size_t index = grid.Index(column, row);
                std::atomic<std::uint8_t>& flag = tiles[index];
                const bool taken = flag.load(std::memory_order_relaxed) != 0 &&
                                   flag.exchange(0, std::memory_order_relaxed) != 0;
                present = taken;
                fresh = fresh || taken;
                if (lastRound) {
                    present = present || (*lastRound)[index] != 0;
                    (*lastRound)[index] = taken ? 1 : 0;
                }
            }
            if (present && first < 0) first = column;
            if (!present && first >= 0) {
                out.push_back(RECT{first * tile, row * tile, std::min(column * tile, width),
                                   std::min((row + 1) * tile, height)});
                first = -1;
                any = true;
            }
        }
    }
    if (!any) return PresentRound::nothing;
    return fresh ? PresentRound::fresh : PresentRound::repeatedOnly;
}

}  // namespace platform
