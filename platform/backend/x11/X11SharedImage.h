// One MIT-SHM image: a shared memory segment the X server reads our pixels from directly, so a
// present costs a copy into memory and a small request instead of the pixels on the socket.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11SHAREDIMAGE_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11SHAREDIMAGE_H

#include "backend/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <windows.h>

#include <deque>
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

    // Whether `area` may be written: no put of an overlapping area is still waiting for the
    // server to read it.
    bool CanWrite(const RECT& area) const;
    void PutSent(const RECT& area) { pendingAreas.push_back(area); }
    // The server reports the puts of one segment in the order they were sent.
    void PutCompleted() {
        if (!pendingAreas.empty()) pendingAreas.pop_front();
    }

private:
    explicit X11SharedImage(Display* display);

    Display* display;
    XImage* image = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;
    std::deque<RECT> pendingAreas;
};

}  // namespace platform::x11

#endif
