// Where a Shade screen is drawn. Every point of a Shade picture changes its pixel, so a SetPixel
// per point on the window would cost more than the chaos game itself; instead the drawing step
// stores straight into the pixels of a DIB section the size of the window, and the part drawn
// since the last copy goes to the window once a frame. Screens of the other colour systems
// change few pixels per step and are drawn on the window itself.
#ifndef NIMBOLUX_APP_NIMBOLUXSCREENBUFFER_H
#define NIMBOLUX_APP_NIMBOLUXSCREENBUFFER_H

#include <windows.h>

#include "IFS/GuiIFSLentPixels.h"
#include "render/Renderer.h"

#include <memory>

class NimboluxScreenBuffer {
public:
    // Frames are copied at most this often.
    static constexpr DWORD kFrameMs = 16;

    NimboluxScreenBuffer() = default;
    NimboluxScreenBuffer(const NimboluxScreenBuffer&) = delete;
    NimboluxScreenBuffer& operator=(const NimboluxScreenBuffer&) = delete;
    ~NimboluxScreenBuffer();

    // A black buffer of width x height, to be copied to `window`; only for a display without a
    // palette. False, with no buffer, when it cannot be made.
    bool Begin(HWND window, int width, int height);
    // Copies what is left to copy, then lets the buffer go; the window keeps what it shows.
    void End();
    bool Active() const { return bitmap != nullptr; }
    bool Holds(int width, int height) const;

    HDC Dc() const;
    // The pixels for a fractal to store into, with the area it touches kept here.
    guiifs::LentPixels Lend();

    // Copies the area drawn since the last copy to the window, once a frame is due.
    void ShowWhenDue();
    // Copies it now.
    void Show();

private:
    HWND window = nullptr;
    std::unique_ptr<render::MemoryBitmap> bitmap;
    guiifs::TouchedBands touched{1, 1};
    DWORD lastShown = 0;
};

#endif
