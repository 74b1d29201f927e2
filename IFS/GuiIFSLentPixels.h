// Pixels lent to the drawing step: the 32-bit DIB section a caller owns, which DrawStep then
// stores into itself instead of calling SetPixel, and the bands of it that were stored into, for
// a caller that shows the pixels elsewhere.
#ifndef NIMBOLUX_IFS_GUIIFSLENTPIXELS_H
#define NIMBOLUX_IFS_GUIIFSLENTPIXELS_H

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace guiifs {

// Which bands of lent pixels were stored into, 64 bands across and 64 down (device
// coordinates), for a caller that shows the pixels elsewhere and copies only what changed. A
// flag per band is one store per point; copying up to a band more than was drawn is cheap.
struct TouchedBands {
    static constexpr int kBands = 64;

    TouchedBands(std::int32_t width, std::int32_t height)
        : width(width), height(height), columnShift(ShiftFor(width)), rowShift(ShiftFor(height)) {}
    void Mark(std::uint32_t x, std::uint32_t y) {
        columns[x >> columnShift] = 1;
        rows[y >> rowShift] = 1;
    }
    // The box of the marked bands within width x height, empty when none; the marks are cleared.
    RECT Take() {
        const auto span = [](std::uint8_t* flags, int shift, std::int32_t size, LONG& low,
                             LONG& high) {
            low = high = 0;
            int first = kBands, last = -1;
            for (int band = 0; band < kBands; ++band) {
                if (!flags[band]) continue;
                first = std::min(first, band);
                last = band;
                flags[band] = 0;
            }
            if (last < 0) return;
            low = first << shift;
            high = std::min<LONG>((last + 1) << shift, size);
        };
        RECT box;
        span(columns, columnShift, width, box.left, box.right);
        span(rows, rowShift, height, box.top, box.bottom);
        if (box.left >= box.right || box.top >= box.bottom) return RECT{0, 0, 0, 0};
        return box;
    }

    // The shift that cuts 0 .. size - 1 into at most kBands bands.
    static int ShiftFor(std::int32_t size) {
        int shift = 0;
        while (shift < 31 && ((size > 0 ? size - 1 : 0) >> shift) >= kBands) ++shift;
        return shift;
    }

    std::int32_t width, height;
    int columnShift, rowShift;
    std::uint8_t columns[kBands] = {};
    std::uint8_t rows[kBands] = {};
};

// The pixels of a 32-bit BI_RGB DIB section, lent together with the memory DC it is selected
// into (which has no clipping or origin of its own): plotting on that DC stores a colour
// straight into them as the DIB's 0x00RRGGBB, which is what SetPixel on it would store, without
// a call per pixel.
struct LentPixels {
    HDC dc = nullptr;
    std::uint32_t* rowZero = nullptr;  // the top row, whatever the DIB's row order
    std::ptrdiff_t stride = 0;         // pixels from a row to the one below it
    std::int32_t width = 0;
    std::int32_t height = 0;
    // When set (by Track), marked for every pixel stored.
    TouchedBands* touched = nullptr;

    // Marks `bands` from now on, if they cover all of the pixels; otherwise none.
    void Track(TouchedBands* bands) {
        touched = bands && bands->width >= width && bands->height >= height ? bands : nullptr;
    }
    // Whether they stand for `on` and hold the whole area of `width` x `height` at (left, top).
    bool CoverOn(HDC on, std::int32_t left, std::int32_t top, std::int32_t areaWidth,
                 std::int32_t areaHeight) const {
        return on != nullptr && on == dc && rowZero && left >= 0 && top >= 0 &&
               areaWidth <= width - left && areaHeight <= height - top;
    }
    // 0x00BBGGRR to 0x00RRGGBB: the bytes reversed, after a shift that drops the top one.
    static std::uint32_t PixelOf(COLORREF rgb) { return __builtin_bswap32(rgb << 8); }
};

}  // namespace guiifs

#endif
