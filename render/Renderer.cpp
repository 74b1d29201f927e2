/*
 * Draws a fractal into an off-screen 32-bit bitmap and saves the result. A MemoryBitmap
 * constructor settles the palette first, then Make builds the DC and DIB section around it.
 * RenderFractal gives the fractal the bitmap's palette base and lends it the pixels, runs whole
 * batches and restores the earlier loan; WritePicture passes the same rows to the PNG writer. A
 * failed GDI step leaves null members, for which Lend and Pixels return empty results.
 */
#include "render/Renderer.h"

#include "IFS/GuiIFS.h"
#include "render/CubePalette.h"

#include <algorithm>

namespace render {

MemoryBitmap::MemoryBitmap(int width, int height) : width(width), height(height) {
    HDC screen = GetDC(nullptr);
    int reserved = 0;
    palette = CreateCubePalette(screen, reserved);
    if (palette) paletteBase = reserved;
    Make(screen);
}

// With a negative `cubeBase`, or when the palette cannot be created, paletteBase stays -1.
MemoryBitmap::MemoryBitmap(int width, int height, int cubeBase) : width(width), height(height) {
    HDC screen = GetDC(nullptr);
    if (cubeBase >= 0) palette = CreateCubePaletteAt(screen, cubeBase);
    if (palette) paletteBase = cubeBase;
    Make(screen);
}

// The DC and its DIB section, with the palette chosen (if any) selected; releases `screen`.
void MemoryBitmap::Make(HDC screen) {
    dc = CreateCompatibleDC(screen);
    if (screen) ReleaseDC(nullptr, screen);
    if (!dc) return;
    if (palette) {
        previousPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first, so pixel (x, y) is bits[y * width + x].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* dibBits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &dibBits, nullptr, 0);
    if (bitmap) previous = SelectObject(dc, bitmap);
    if (previous) bits = static_cast<std::uint32_t*>(dibBits);
}

MemoryBitmap::~MemoryBitmap() {
    // GDI objects must not be deleted while selected into a DC, so the earlier bitmap and palette
    // go back first.
    if (dc && previous) SelectObject(dc, previous);
    if (dc && previousPalette) SelectPalette(dc, previousPalette, FALSE);
    if (palette) DeleteObject(palette);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
}

void RenderFractal(GuiIFSFractal& fractal, MemoryBitmap& bitmap, std::int64_t points,
                   const RenderProgress& progress) {
    fractal.paletteBase = bitmap.PaletteBase();
    fractal.pointsDrawn = 0;
    fractal.PrepareDisplay(nullptr, bitmap.Width(), bitmap.Height(), 0, 0);
    // Rounded up to whole batches: with batches of 100, 250 points take 3 steps and `total` is
    // 300.
    const std::int64_t steps = (points + GuiIFSFractal::batchSize - 1) / GuiIFSFractal::batchSize;
    const std::int64_t total = steps * GuiIFSFractal::batchSize;
    // About 100 000 points between reports: a few milliseconds.
    constexpr std::int64_t stepsPerReport = 1000;
    HDC dc = bitmap.Dc();
    // The bitmap's pixels are plotted into directly for as long as the render lasts.
    const guiifs::LentPixels before = fractal.lentPixels;
    fractal.lentPixels = bitmap.Lend();
    for (std::int64_t done = 0; done < steps;) {
        const std::int64_t chunk = std::min(stepsPerReport, steps - done);
        for (std::int64_t i = 0; i < chunk; ++i) fractal.DrawStep(dc);
        done += chunk;
        if (progress) progress(done * GuiIFSFractal::batchSize, total);
    }
    // The bitmap owns the lent pixels, so the fractal must not keep them beyond this call.
    fractal.lentPixels = before;
}

bool WritePicture(const MemoryBitmap& bitmap, const std::string& path, std::string& error,
                  const platform::PngOptions& options) {
    const platform::PngPixels pixels = bitmap.Pixels();
    if (!pixels.rowZero) {
        error = path + ": the picture was never made";
        return false;
    }
    return platform::WritePng(pixels, path, &error, options);
}

}  // namespace render
