// The arithmetic DrawStep shares with PointToPixel: the plane-to-pixel mapping, a test of the
// drawing area made on the doubles before any conversion to int, and the palette cube colours.
#ifndef NIMBOLUX_IFS_GUIIFSMAPPING_H
#define NIMBOLUX_IFS_GUIIFSMAPPING_H

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace guiifs {

// px = trunc((x − cx) · xScale + 0.5) + xCentre
// py = yCentre − trunc((y − cy) · yScale + 0.5)
struct PixelMapping {
    PixelMapping(double xMin, double yMin, double xMax, double yMax, double xScale, double yScale,
                 std::int32_t xCentre, std::int32_t yCentre, std::int32_t width,
                 std::int32_t height)
        : cx((xMin + xMax) * 0.5),
          cy((yMin + yMax) * 0.5),
          xScale(xScale),
          yScale(yScale),
          xCentre(xCentre),
          yCentre(yCentre),
          // With 0 <= xCentre < width, trunc(u) + xCentre lies in [0, width) exactly when
          // −xCentre − 1 < u < width − xCentre; likewise for y. NaN fails every comparison.
          uLow(-static_cast<double>(xCentre) - 1.0),
          uHigh(static_cast<double>(width) - xCentre),
          vLow(static_cast<double>(yCentre) - height),
          vHigh(static_cast<double>(yCentre) + 1.0) {}

    double U(double x) const { return (x - cx) * xScale + 0.5; }
    double V(double y) const { return (y - cy) * yScale + 0.5; }
    bool Inside(double u, double v) const { return u > uLow && u < uHigh && v > vLow && v < vHigh; }
    // Only for offsets that passed Inside.
    std::int32_t Px(double u) const { return static_cast<std::int32_t>(u) + xCentre; }
    std::int32_t Py(double v) const { return yCentre - static_cast<std::int32_t>(v); }

    double cx, cy, xScale, yScale;
    std::int32_t xCentre, yCentre;
    double uLow, uHigh, vLow, vHigh;
};

// Each component to the nearest of the cube's steps 0, 51, ..., 255, as the palette index
// paletteBase + 36·red + 6·green + blue.
inline COLORREF CubeColour(std::int32_t paletteBase, COLORREF rgb) {
    const DWORD red = (GetRValue(rgb) + 25u) / 51u;
    const DWORD green = (GetGValue(rgb) + 25u) / 51u;
    const DWORD blue = (GetBValue(rgb) + 25u) / 51u;
    return 0x01000000u + static_cast<DWORD>(paletteBase) + 36u * red + 6u * green + blue;
}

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
                first = first < band ? first : band;
                last = band;
                flags[band] = 0;
            }
            if (last < 0) return;
            low = first << shift;
            high = (last + 1) << shift < size ? (last + 1) << shift : size;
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
    HDC dc = NULL;
    std::uint32_t* rowZero = nullptr;  // the top row, whatever the DIB's row order
    std::ptrdiff_t stride = 0;         // pixels from a row to the one below it
    std::int32_t width = 0;
    std::int32_t height = 0;
    // When set, marked for every pixel stored.
    TouchedBands* touched = nullptr;

    // Whether they stand for `on` and hold the whole area of `width` x `height` at (left, top),
    // and the touched bands, if any, cover all of them.
    bool CoverOn(HDC on, std::int32_t left, std::int32_t top, std::int32_t areaWidth,
                 std::int32_t areaHeight) const {
        return on != NULL && on == dc && rowZero && left >= 0 && top >= 0 &&
               areaWidth <= width - left && areaHeight <= height - top &&
               (!touched || (touched->width >= width && touched->height >= height));
    }
    // 0x00BBGGRR to 0x00RRGGBB: the bytes reversed, after a shift that drops the top one.
    static std::uint32_t PixelOf(COLORREF rgb) { return __builtin_bswap32(rgb << 8); }
};

inline COLORREF DeviceColour(std::int32_t paletteBase, COLORREF rgb) {
    return paletteBase < 0 ? rgb : CubeColour(paletteBase, rgb);
}

}  // namespace guiifs

#endif
