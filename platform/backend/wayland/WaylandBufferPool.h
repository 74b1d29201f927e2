// One surface's wl_shm buffers, XRGB8888 (the layout of our pixels, so a copy needs no
// conversion). A buffer is written only while the compositor does not hold it (BufferBook.h):
// there are at least three, and when the compositor holds them all another is added rather than
// waiting for a release, up to a bound past which a present is left for the next frame.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDBUFFERPOOL_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDBUFFERPOOL_H

#include "backend/wayland/BufferBook.h"

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::wayland {

class WaylandBufferPool {
public:
    static constexpr std::size_t kMinimumBuffers = 3;
    static constexpr std::size_t kMaximumBuffers = 8;

    WaylandBufferPool(wl_shm* shm, int width, int height);
    ~WaylandBufferPool();
    WaylandBufferPool(const WaylandBufferPool&) = delete;
    WaylandBufferPool& operator=(const WaylandBufferPool&) = delete;

    int Width() const { return book.Width(); }
    int Height() const { return book.Height(); }
    BufferBook& Book() { return book; }

    // A buffer the compositor does not hold, made if need be; -1 when none can be had.
    int Writable();
    std::uint32_t* Pixels(std::size_t slot) { return buffers[slot]->pixels; }
    // Pixels between rows.
    int Stride() const { return Width(); }
    wl_buffer* Buffer(std::size_t slot) { return buffers[slot]->buffer; }

private:
    struct Shm {
        WaylandBufferPool* pool = nullptr;
        std::size_t slot = 0;
        wl_buffer* buffer = nullptr;
        std::uint32_t* pixels = nullptr;
        std::size_t bytes = 0;
    };
    bool AddBuffer();
    static void OnRelease(void* data, wl_buffer* buffer);
    static const wl_buffer_listener kListener;

    wl_shm* shm;
    BufferBook book;
    std::vector<std::unique_ptr<Shm>> buffers;
};

}  // namespace platform::wayland

#endif
