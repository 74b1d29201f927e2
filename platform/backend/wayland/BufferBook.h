// The bookkeeping of one surface's buffers, apart from the memory itself: which buffers the
// compositor still holds (attached and not yet released), which one is being filled for the next
// commit, and, per buffer, which 64x64 tiles are older than the window's pixels. A buffer is
// written only while the compositor does not hold it; bringing it up to date copies only its
// stale tiles. Plain bookkeeping, so that it is tested without a compositor.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_BUFFERBOOK_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_BUFFERBOOK_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::wayland {

class BufferBook {
public:
    static constexpr int kTileShift = 6;
    static constexpr int kTile = 1 << kTileShift;

    BufferBook(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    std::size_t Count() const { return slots.size(); }

    // A new buffer, all of it stale; its index.
    std::size_t Add();
    // The buffer to fill for the next commit: the one being filled already, else any the
    // compositor does not hold. None when it holds them all (the caller adds one).
    std::optional<std::size_t> Writable() const;

    // `area` of the surface changed: stale in every buffer.
    void Changed(const RECT& area);
    // The buffer's stale area as rectangles (whole tiles, clipped, runs in a row merged).
    void StaleAreas(std::size_t slot, std::vector<RECT>& out) const;
    // The buffer now shows the surface: nothing stale; it is the one being filled.
    void Written(std::size_t slot);
    // The buffer being filled, if any.
    std::optional<std::size_t> Filling() const { return filling; }
    // The buffer being filled was attached and committed: the compositor holds it.
    void Committed(std::size_t slot);
    // The compositor let go of the buffer.
    void Released(std::size_t slot);
    bool Held(std::size_t slot) const { return slots[slot].held; }

private:
    struct Slot {
        bool held = false;
        std::vector<std::uint8_t> stale;  // one flag per tile
    };
    void MarkStale(Slot& slot, const RECT& area);

    int width;
    int height;
    int across;
    int down;
    std::vector<Slot> slots;
    std::optional<std::size_t> filling;
};

}  // namespace platform::wayland

#endif
