#include "backend/x11/X11SharedImage.h"

#include <X11/Xutil.h>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform::x11 {

std::unique_ptr<X11SharedImage> X11SharedImage::Create(const X11Connection& connection, int width,
                                                       int height) {
    // The image keeps a pointer to the segment's description, so that lives in the object.
    std::unique_ptr<X11SharedImage> shared(new X11SharedImage(connection.Dpy()));
    XShmSegmentInfo& info = shared->info;
    shared->image = XShmCreateImage(
        shared->display, connection.WindowVisual(), static_cast<unsigned>(connection.Depth()),
        ZPixmap, nullptr, &info, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (shared->image == nullptr) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(shared->image->bytes_per_line) * height;
    info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info.shmid < 0) return nullptr;
    void* address = shmat(info.shmid, nullptr, 0);
    // Marked for removal at once: the segment goes away with the last detach, even after a crash.
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) return nullptr;
    info.shmaddr = static_cast<char*>(address);
    info.readOnly = False;
    shared->image->data = info.shmaddr;

    X11ErrorTrap trap(shared->display);
    shared->attached = XShmAttach(shared->display, &info) && !trap.Failed();
    if (!shared->attached) return nullptr;
    return shared;
}

bool X11SharedImage::CanWrite(const RECT& area) const {
    for (const RECT& pending : pendingAreas) {
        const bool overlaps = area.left < pending.right && pending.left < area.right &&
                              area.top < pending.bottom && pending.top < area.bottom;
        if (overlaps) return false;
    }
    return true;
}

X11SharedImage::X11SharedImage(Display* display) : display(display) {}

X11SharedImage::~X11SharedImage() {
    // The server runs requests in order, so puts still queued finish before the detach.
    if (attached) {
        XShmDetach(display, &info);
        XFlush(display);
    }
    if (info.shmaddr != nullptr) shmdt(info.shmaddr);
    if (image != nullptr) {
        image->data = nullptr;
        XDestroyImage(image);
    }
}

}  // namespace platform::x11
