#include "backend/x11/X11Presenter.h"

#include <X11/Xutil.h>

namespace platform::x11 {

namespace {

// An XImage header over pixels we own, without allocating: XPutImage only reads it.
XImage ImageOver(const X11Connection& connection, std::uint8_t* data, int width, int height,
                 int bytesPerLine) {
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(data);
    image.byte_order = ImageByteOrder(connection.Dpy());
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = connection.Depth();
    image.bytes_per_line = bytesPerLine;
    image.bits_per_pixel = connection.Format().BytesPerPixel() * 8;
    image.red_mask = connection.WindowVisual()->red_mask;
    image.green_mask = connection.WindowVisual()->green_mask;
    image.blue_mask = connection.WindowVisual()->blue_mask;
    XInitImage(&image);
    return image;
}

}  // namespace

X11Presenter::X11Presenter(const X11Connection& connection, bool useSharedMemory)
    : connection(connection), sharedMemory(useSharedMemory && connection.HasSharedMemory()) {}

X11Presenter::~X11Presenter() {
    for (auto& [window, target] : targets) {
        if (target.gc != nullptr) XFreeGC(connection.Dpy(), target.gc);
    }
}

void X11Presenter::Present(Window window, const PixelView& pixels, const std::vector<RECT>& areas) {
    Target& target = TargetOf(window);
    bool any = false;
    for (const RECT& area : areas) {
        RECT clipped = area;
        if (!pixels.Clip(clipped)) continue;
        PresentArea(window, target, pixels, clipped);
        any = true;
    }
    if (any) XFlush(connection.Dpy());
}

void X11Presenter::PresentArea(Window window, Target& target, const PixelView& pixels,
                               const RECT& area) {
    X11SharedImage* image =
        sharedMemory ? FreeImage(target, pixels.width, pixels.height, area) : nullptr;
    if (image != nullptr) {
        PutShared(window, target, *image, pixels, area);
    } else {
        PutPlain(window, target, pixels, area);
    }
}

bool X11Presenter::HandleEvent(const XEvent& event) {
    if (!connection.HasSharedMemory() || event.type != connection.SharedMemoryCompletionType()) {
        return false;
    }
    const auto& completion = reinterpret_cast<const XShmCompletionEvent&>(event);
    for (auto& [window, target] : targets) {
        for (auto& image : target.images) {
            if (image->Segment() == completion.shmseg) image->PutCompleted();
        }
    }
    return true;
}

void X11Presenter::Forget(Window window) {
    auto found = targets.find(window);
    if (found == targets.end()) return;
    if (found->second.gc != nullptr) XFreeGC(connection.Dpy(), found->second.gc);
    targets.erase(found);
}

X11Presenter::Target& X11Presenter::TargetOf(Window window) {
    Target& target = targets[window];
    if (target.gc == nullptr) target.gc = XCreateGC(connection.Dpy(), window, 0, nullptr);
    return target;
}

// A shared image of the surface's size whose `area` the server is not still reading; images of
// an old size are dropped. Null when none can be had, and for good when the server cannot attach
// one.
X11SharedImage* X11Presenter::FreeImage(Target& target, int width, int height, const RECT& area) {
    std::erase_if(target.images, [&](const std::unique_ptr<X11SharedImage>& image) {
        return image->Width() != width || image->Height() != height;
    });
    if (X11SharedImage* image = FindFreeImage(target, area)) return image;
    if (!target.images.empty()) {
        ReapCompletions();
        if (X11SharedImage* image = FindFreeImage(target, area)) return image;
    }
    if (target.images.size() >= kImagesPerWindow) return nullptr;
    auto image = X11SharedImage::Create(connection, width, height);
    if (image == nullptr) {
        if (target.images.empty()) sharedMemory = false;
        return nullptr;
    }
    target.images.push_back(std::move(image));
    return target.images.back().get();
}

X11SharedImage* X11Presenter::FindFreeImage(Target& target, const RECT& area) {
    for (auto& image : target.images) {
        if (image->CanWrite(area)) return image.get();
    }
    return nullptr;
}

// Completion events the server has already sent; takes them out of the queue without waiting.
void X11Presenter::ReapCompletions() {
    XEvent event;
    while (XCheckTypedEvent(connection.Dpy(), connection.SharedMemoryCompletionType(), &event)) {
        HandleEvent(event);
    }
}

void X11Presenter::PutShared(Window window, Target& target, X11SharedImage& image,
                             const PixelView& pixels, const RECT& area) {
    XImage* destination = image.Image();
    auto* corner = reinterpret_cast<std::uint8_t*>(destination->data) +
                   static_cast<std::size_t>(area.top) * destination->bytes_per_line +
                   static_cast<std::size_t>(area.left) * connection.Format().BytesPerPixel();
    CopyArea(pixels, area, corner, destination->bytes_per_line);
    XShmPutImage(connection.Dpy(), window, target.gc, destination, area.left, area.top, area.left,
                 area.top, static_cast<unsigned>(area.right - area.left),
                 static_cast<unsigned>(area.bottom - area.top), True);
    image.PutSent(area);
}

void X11Presenter::PutPlain(Window window, Target& target, const PixelView& pixels,
                            const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const int bytesPerLine = (width * connection.Format().BytesPerPixel() + 3) & ~3;
    target.staging.resize(static_cast<std::size_t>(bytesPerLine) * height);
    CopyArea(pixels, area, target.staging.data(), bytesPerLine);
    XImage image = ImageOver(connection, target.staging.data(), width, height, bytesPerLine);
    XPutImage(connection.Dpy(), window, target.gc, &image, 0, 0, area.left, area.top,
              static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// Reads `area` out of the pixels, which the drawing thread may be writing at the same time,
// into `destination` in the image's layout, `bytesPerLine` apart.
void X11Presenter::CopyArea(const PixelView& pixels, const RECT& area, std::uint8_t* destination,
                            int bytesPerLine) {
    const X11PixelFormat& format = connection.Format();
    if (format.IsIdentity()) {
        pixels.CopyOut(area, reinterpret_cast<std::uint32_t*>(destination), bytesPerLine / 4);
        return;
    }
    const int width = area.right - area.left;
    rowBuffer.resize(static_cast<std::size_t>(width));
    for (LONG y = area.top; y < area.bottom; ++y) {
        pixels.CopyOut(RECT{area.left, y, area.right, y + 1}, rowBuffer.data(), width);
        format.ConvertRow(rowBuffer.data(), width, destination);
        destination += bytesPerLine;
    }
}

}  // namespace platform::x11
