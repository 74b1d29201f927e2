// Drawing a fractal the way the saver does, into a memory bitmap instead of a window:
// PrepareDisplay, then DrawStep batches into a memory DC until the points are done; and the
// bitmap written as a PNG file.
#ifndef NIMBOLUX_RENDER_RENDERER_H
#define NIMBOLUX_RENDER_RENDERER_H

#include <windows.h>

#include "IFS/GuiIFSLentPixels.h"
#include "files/Png.h"

#include <cstdint>
#include <functional>
#include <string>

class GuiIFSFractal;

namespace render {

// A black 32-bit top-down DIB section selected into a memory DC compatible with the screen. On a
// 256-colour screen the DC also holds the saver's colour-cube palette.
class MemoryBitmap {
public:
    // The screen decides: the cube palette on a 256-colour screen, plain colours otherwise.
    MemoryBitmap(int width, int height);
    // The caller decides, to draw a picture again as it was drawn: the cube from palette index
    // `cubeBase` on, or plain colours for -1, whatever the screen.
    MemoryBitmap(int width, int height, int cubeBase);
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;
    ~MemoryBitmap();

    bool Ready() const { return dc != nullptr && bitmap != nullptr; }
    HDC Dc() const { return dc; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The cube's first palette index, or -1 for plain RGB colours.
    int PaletteBase() const { return paletteBase; }
    // The DIB section's pixels with the DC, for a fractal to plot into directly.
    guiifs::LentPixels Lend() const {
        if (!Ready() || !bits) return {};
        return {dc, bits, width, width, height};
    }
    // The pixels as the PNG writer takes them; no rows when the bitmap is not ready.
    platform::PngPixels Pixels() const {
        if (!Ready() || !bits) return {};
        return {bits, width, width, height};
    }

private:
    void Make(HDC screen);

    int width;
    int height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;  // top-down rows
    HGDIOBJ previous = nullptr;
    HPALETTE palette = nullptr;
    HPALETTE previousPalette = nullptr;
    int paletteBase = -1;
};

// Called now and then with the points drawn so far and the total.
using RenderProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Prepares the display for the bitmap's size (the screen gives the pixel aspect), takes the
// bitmap's palette base and draws at least `points` points, in whole batches.
void RenderFractal(GuiIFSFractal& fractal, MemoryBitmap& bitmap, std::int64_t points,
                   const RenderProgress& progress);

// Writes the bitmap's pixels to `path` as WritePng does; false with "NAME: reason" in `error`.
bool WritePicture(const MemoryBitmap& bitmap, const std::string& path, std::string& error,
                  const platform::PngOptions& options = {});

}  // namespace render

#endif
