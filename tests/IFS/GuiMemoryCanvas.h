// A small 32-bit memory device context for plotting tests: a top-down DIB section selected into
// a DC compatible with the screen, read back pixel by pixel.
#ifndef NIMBOLUX_TESTS_IFS_GUIMEMORYCANVAS_H
#define NIMBOLUX_TESTS_IFS_GUIMEMORYCANVAS_H

#include <windows.h>

#include "IFS/GuiIFSLentPixels.h"

#include <cstdint>
#include <vector>

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height) : width(width), height(height) {
        HDC screen = GetDC(NULL);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(NULL, screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* dibBits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &dibBits, NULL, 0);
        previous = SelectObject(dc, bitmap);
        bits = static_cast<std::uint32_t*>(dibBits);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    ~MemoryCanvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    bool Ready() const { return dc != NULL && bitmap != NULL; }
    HDC Dc() const { return dc; }
    // The DIB's pixels with the DC, for a fractal to plot into directly.
    guiifs::LentPixels Lend() const { return {dc, bits, width, width, height}; }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc, x, y); }
    // Back to black, as the saver clears its screen.
    void Clear() {
        const RECT all = {0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

    struct Lit {
        int x, y;
        COLORREF colour;
        bool operator==(const Lit&) const = default;
    };
    // Every pixel that is not black, row by row.
    std::vector<Lit> LitPixels() const {
        std::vector<Lit> lit;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const COLORREF colour = Pixel(x, y);
                if (colour != RGB(0, 0, 0)) lit.push_back({x, y, colour});
            }
        }
        return lit;
    }

private:
    int width;
    int height;
    HDC dc = NULL;
    HBITMAP bitmap = NULL;
    std::uint32_t* bits = nullptr;
    HGDIOBJ previous = NULL;
};

#endif
