/*
 * Makes and hands out the shared-memory buffers of one surface. BufferBook tracks which slots are
 * free, while this pool owns the memory behind them; a slot is the same index in both, as they
 * grow together and do not shrink. The compositor's release event returns a slot to the book.
 */
#include "backend/wayland/WaylandBufferPool.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform::wayland {

const wl_buffer_listener WaylandBufferPool::kListener = {&WaylandBufferPool::OnRelease};

WaylandBufferPool::WaylandBufferPool(wl_shm* shm, int width, int height)
    : shm(shm), book(width, height) {}

WaylandBufferPool::~WaylandBufferPool() {
    for (auto& shared : buffers) {
        wl_buffer_destroy(shared->buffer);
        munmap(shared->pixels, shared->bytes);
    }
}

int WaylandBufferPool::Writable() {
    while (buffers.size() < kMinimumBuffers)
        if (!AddBuffer()) break;
    if (auto slot = book.Writable()) return static_cast<int>(*slot);
    // With three buffers all held, a fourth is made and slot 3 returned. With eight held, or when
    // memory cannot be had, the answer is -1.
    if (buffers.size() < kMaximumBuffers && AddBuffer())
        return static_cast<int>(buffers.size() - 1);
    return -1;
}

// One buffer in a pool of its own: memory from memfd_create, mapped here and shared with the
// compositor through the descriptor, which is closed once the pool has it.
bool WaylandBufferPool::AddBuffer() {
    // In bytes, unlike Stride(): a width of 1920 gives 7680.
    const int stride = Width() * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * Height();
    const int fd = memfd_create("nimbolux-shm", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return false;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, Width(), Height(), stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);

    auto shared = std::make_unique<Shm>();
    shared->pool = this;
    shared->slot = book.Add();
    shared->buffer = buffer;
    shared->pixels = static_cast<std::uint32_t*>(memory);
    shared->bytes = bytes;
    // The listener keeps this address. Each Shm is allocated on its own, so it stays put when the
    // vector grows.
    wl_buffer_add_listener(buffer, &kListener, shared.get());
    buffers.push_back(std::move(shared));
    return true;
}

void WaylandBufferPool::OnRelease(void* data, wl_buffer*) {
    auto* shared = static_cast<Shm*>(data);
    shared->pool->book.Released(shared->slot);
}

}  // namespace platform::wayland
