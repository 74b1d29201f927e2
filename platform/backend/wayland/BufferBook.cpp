/*
 * Tracks, for buffers of one size, which tiles lag behind the surface and which buffer may be
 * written. Changed flags tiles in every slot; StaleAreas turns a slot's flags into rectangles to
 * copy, after which Written clears them and makes the slot the one being filled. Committed then
 * marks it held, and Writable passes it over until Released.
 */
#include "backend/wayland/BufferBook.h"

#include <algorithm>

namespace platform::wayland {

// Sides are at least 1 and tile counts round up: a width of 100 gives (100 + 63) >> 6 = 2 columns.
BufferBook::BufferBook(int width, int height)
    : width(std::max(width, 1)),
      height(std::max(height, 1)),
      across((this->width + kTile - 1) >> kTileShift),
      down((this->height + kTile - 1) >> kTileShift) {}

std::size_t BufferBook::Add() {
    Slot slot;
    slot.stale.assign(static_cast<std::size_t>(across) * down, 1);
    slots.push_back(std::move(slot));
    return slots.size() - 1;
}

std::optional<std::size_t> BufferBook::Writable() const {
    if (filling) return filling;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].held) return i;
    return std::nullopt;
}

void BufferBook::MarkStale(Slot& slot, const RECT& area) {
    const int left = std::max<int>(area.left, 0);
    const int top = std::max<int>(area.top, 0);
    const int right = std::min<int>(area.right, width);
    const int bottom = std::min<int>(area.bottom, height);
    if (left >= right || top >= bottom) return;
    // Right and bottom are exclusive, hence the - 1: 0 to 64 touches column 0 only, 0 to 65
    // columns 0 and 1.
    for (int row = top >> kTileShift; row <= (bottom - 1) >> kTileShift; ++row)
        for (int column = left >> kTileShift; column <= (right - 1) >> kTileShift; ++column)
            slot.stale[static_cast<std::size_t>(row) * across + column] = 1;
}

void BufferBook::Changed(const RECT& area) {
    for (Slot& slot : slots) MarkStale(slot, area);
}

void BufferBook::StaleAreas(std::size_t index, std::vector<RECT>& out) const {
    const Slot& slot = slots[index];
    for (int row = 0; row < down; ++row) {
        int first = -1;
        // Runs one step past the last column, where stale is false, to close a run that reaches
        // the right edge.
        for (int column = 0; column <= across; ++column) {
            const bool stale =
                column < across && slot.stale[static_cast<std::size_t>(row) * across + column];
            if (stale && first < 0) first = column;
            if (!stale && first >= 0) {
                out.push_back(RECT{first * kTile, row * kTile, std::min(column * kTile, width),
                                   std::min((row + 1) * kTile, height)});
                first = -1;
            }
        }
    }
}

void BufferBook::Written(std::size_t index) {
    std::fill(slots[index].stale.begin(), slots[index].stale.end(), 0);
    filling = index;
}

void BufferBook::Committed(std::size_t index) {
    slots[index].held = true;
    if (filling == index) filling.reset();
}

void BufferBook::Released(std::size_t index) {
    if (index < slots.size()) slots[index].held = false;
}

}  // namespace platform::wayland
