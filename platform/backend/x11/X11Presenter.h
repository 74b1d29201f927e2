// Copies rectangles of window pixels to their X windows: through MIT-SHM images of the
// pixels' size when the server can attach them, else with XPutImage. Never waits for the server:
// where a shared image is still to be read, the next image (or XPutImage) is used instead.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11PRESENTER_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11PRESENTER_H

#include "backend/PixelView.h"
#include "backend/x11/X11Connection.h"
#include "backend/x11/X11SharedImage.h"

#include <windows.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::x11 {

class X11Presenter {
public:
    X11Presenter(const X11Connection& connection, bool useSharedMemory);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Puts every area, then flushes once.
    void Present(Window window, const PixelView& pixels, const std::vector<RECT>& areas);
    // Takes the server's notices that a shared image has been read; false for any other event.
    bool HandleEvent(const XEvent& event);
    void Forget(Window window);

    bool UsesSharedMemory() const { return sharedMemory; }

private:
    // Two images per window let one frame be filled while the server still reads the last.
    static constexpr std::size_t kImagesPerWindow = 2;

    struct Target {
        GC gc = nullptr;
        std::vector<std::unique_ptr<X11SharedImage>> images;
        std::vector<std::uint8_t> staging;  // converted pixels for XPutImage
    };

    Target& TargetOf(Window window);
    X11SharedImage* FreeImage(Target& target, int width, int height, const RECT& area);
    X11SharedImage* FindFreeImage(Target& target, const RECT& area);
    void ReapCompletions();
    void PresentArea(Window window, Target& target, const PixelView& pixels, const RECT& area);
    void PutShared(Window window, Target& target, X11SharedImage& image, const PixelView& pixels,
                   const RECT& area);
    void PutPlain(Window window, Target& target, const PixelView& pixels, const RECT& area);
    void CopyArea(const PixelView& pixels, const RECT& area, std::uint8_t* destination,
                  int bytesPerLine);

    const X11Connection& connection;
    bool sharedMemory;
    std::unordered_map<Window, Target> targets;
    std::vector<std::uint32_t> rowBuffer;  // one row on its way to conversion
};

}  // namespace platform::x11

#endif
