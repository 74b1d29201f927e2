// One MIT-SHM image: a shared memory segment the X server reads our pixels from directly, so a
// present costs a copy into memory and a small request instead of the pixels on the socket.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11SHAREDIMAGE_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11SHAREDIMAGE_H

#include "backend/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>

namespace platform::x11 {

class X11SharedImage {
public:
    // Null when the segment cannot be made or the server cannot attach it (a remote display).
    static std::unique_ptr<X11SharedImage> Create(const X11Connection& connection, int width,
                                                  int height);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    XImage* Image() const { return image; }
    ShmSeg Segment() const { return info.shmseg; }
    int Width() const { return image->width; }
    int Height() const { return image->height; }

    // Puts sent whose completion has not come back: the server may still read the memory.
    int pendingPuts = 0;

private:
    explicit X11SharedImage(Display* display);

    Display* display;
    XImage* image = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;
};

}  // namespace platform::x11

#endif
