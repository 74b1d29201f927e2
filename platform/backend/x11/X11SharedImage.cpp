#include "backend/x11/X11SharedImage.h"

#include <X11/Xutil.h>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform::x11 {

std::unique_ptr<X11SharedImage> X11SharedImage::Create(const X11Connection& connection, int width,
                                                       int height) {
    Display* display = connection.Dpy();
    XShmSegmentInfo info{};
    XImage* image = XShmCreateImage(
        display, connection.WindowVisual(), static_cast<unsigned>(connection.Depth()), ZPixmap,
        nullptr, &info, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
    info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    void* address = shmat(info.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(info.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return nullptr;
    }
    info.shmaddr = static_cast<char*>(address);
    info.readOnly = False;
    image->data = info.shmaddr;

    X11ErrorTrap trap(display);
    const bool attached = XShmAttach(display, &info) && !trap.Failed();
    // Marked for removal at once: the segment goes away with the last detach, even after a crash.
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(info.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return std::unique_ptr<X11SharedImage>(new X11SharedImage(display, image, info));
}

X11SharedImage::X11SharedImage(Display* display, XImage* image, const XShmSegmentInfo& info)
    : display(display), image(image), info(info) {}

X11SharedImage::~X11SharedImage() {
    // The server runs requests in order, so puts still queued finish before the detach.
    XShmDetach(display, &info);
    XFlush(display);
    shmdt(info.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
}

}  // namespace platform::x11
