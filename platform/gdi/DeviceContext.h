// The object behind an HDC: where it draws (a surface, an origin and a clip), the objects
// selected into it and the colour mapping of its device. An HDC is a generational handle of the
// table of live DCs, which SetPixel reads without a lock: a handle check, a clip test, a colour
// conversion, one store, MarkDirty.
#ifndef NIMBOLUX_PLATFORM_GDI_DEVICECONTEXT_H
#define NIMBOLUX_PLATFORM_GDI_DEVICECONTEXT_H

#include "gdi/Colour.h"
#include "gdi/DrawingTools.h"
#include "gdi/LogicalPalette.h"
#include "gdi/text/Font.h"
#include "kernel/SlotTable.h"
#include "pixels/Surface.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class DCKind : std::uint8_t { Memory, Surface, Screen };

class DeviceContext {
public:
    DeviceContext(DCKind kind, bool paletteDevice, std::shared_ptr<LogicalPalette> defaultPalette);
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The live DC of a handle, or null; no lock.
    static DeviceContext* From(HDC dc);

    // SetPixel: the colour set, or CLR_INVALID outside the clip or for a colour it cannot show.
    // Offsets from the clip's corner, unsigned, test both edges at once for any int.
    COLORREF Plot(int x, int y, COLORREF colour) {
        const std::size_t column = static_cast<unsigned>(x) - static_cast<unsigned>(clipLeft);
        const std::size_t row = static_cast<unsigned>(y) - static_cast<unsigned>(clipTop);
        if (column >= clipWidth || row >= clipHeight) return CLR_INVALID;
        if ((colour >> 24) == directRgbKind) {
            Put(column, row, PixelFromColorref(colour));
            return colour;
        }
        if ((colour >> 24) == kColourKindPaletteIndex && (colour & 0xFFFFu) < paletteSize) {
            const std::uint32_t pixel = paletteTable[colour & 0xFFFFu];
            Put(column, row, pixel);
            return ColorrefFromPixel(pixel);
        }
        return PlotSlowly(column, row, colour);
    }
    COLORREF Read(int x, int y) const {
        if (!Inside(x, y)) return CLR_INVALID;
        return ColorrefFromPixel(target->Load(x + originX, y + originY));
    }
    // Device coordinates; overflow-free for any int, huge values included.
    bool Inside(int x, int y) const {
        return static_cast<unsigned>(x) - static_cast<unsigned>(clipLeft) < clipWidth &&
               static_cast<unsigned>(y) - static_cast<unsigned>(clipTop) < clipHeight;
    }

    // Any colour reference to the pixel this device shows for it; false for one it cannot.
    bool ToPixel(COLORREF colour, std::uint32_t& pixel);
    // Fills a rectangle in device coordinates, clipped.
    void Fill(const RECT& area, std::uint32_t pixel);
    // Copies `area` of `source` (its device coordinates) to (x, y) here, clipped by both DCs:
    // what lies outside the source's clip is left as it is here.
    void CopyFrom(const DeviceContext& source, const RECT& area, int x, int y);

    // Where the DC draws: device (0, 0) at `origin` on the surface, limited to `clip` (surface
    // coordinates). A null surface draws nowhere.
    void SetTarget(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip);
    const std::shared_ptr<Surface>& TargetSurface() const { return surface; }

    void SelectPalette(std::shared_ptr<LogicalPalette> palette, bool background);
    const std::shared_ptr<LogicalPalette>& Palette() const { return palette; }
    bool PaletteBackground() const { return paletteBackground; }

    // The objects selected now become the DC's defaults; HoldsDefaults tells whether they are
    // still selected, so that a window DC handed back unchanged can be lent again as it is.
    void RememberDefaults() {
        defaultBitmap = bitmap.get();
        defaultBrush = brush.get();
        defaultPen = pen.get();
        defaultPalette = palette.get();
        defaultFont = font.get();
    }
    bool HoldsDefaults() const {
        return bitmap.get() == defaultBitmap && brush.get() == defaultBrush &&
               pen.get() == defaultPen && palette.get() == defaultPalette && !paletteBackground &&
               font.get() == defaultFont && textColour == kDefaultTextColour &&
               backColour == kDefaultBackColour && backMode == OPAQUE;
    }

    // Pixel access for drawing that is not the hot path (text, lines, inverting). (x, y) in
    // device coordinates must be Inside the clip; StorePixel marks the pixel dirty.
    std::uint32_t LoadPixel(int x, int y) const { return target->Load(x + originX, y + originY); }
    void StorePixel(int x, int y, std::uint32_t pixel) {
        target->Store(x + originX, y + originY, pixel);
        target->MarkDirty(x + originX, y + originY);
    }
    // The clip in device coordinates.
    RECT ClipBox() const {
        return RECT{clipLeft, clipTop, static_cast<LONG>(clipLeft + clipWidth),
                    static_cast<LONG>(clipTop + clipHeight)};
    }

    const DCKind kind;
    const bool paletteDevice;
    HDC handle = nullptr;  // given when the DC enters the table
    // Selected objects; their `selections` counts are kept by the GDI calls under GdiLock().
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Font> font;
    // Text and line attributes.
    static constexpr COLORREF kDefaultTextColour = RGB(0, 0, 0);
    static constexpr COLORREF kDefaultBackColour = RGB(255, 255, 255);
    COLORREF textColour = kDefaultTextColour;
    COLORREF backColour = kDefaultBackColour;
    int backMode = OPAQUE;
    POINT penPosition{0, 0};

private:
    // One pixel at offsets inside the clip, and its tile marked dirty.
    void Put(std::size_t column, std::size_t row, std::uint32_t pixel) {
        std::atomic_ref<std::uint32_t>(
            clipCorner[static_cast<std::ptrdiff_t>(row) * direct.stride + column])
            .store(pixel, std::memory_order_relaxed);
        direct.MarkDirty(column + clipSurfaceLeft, row + clipSurfaceTop);
    }
    // Colours that need a search or cannot be shown.
    COLORREF PlotSlowly(std::size_t column, std::size_t row, COLORREF colour);

    // The fields SetPixel reads come first, together.
    std::uint32_t directRgbKind;  // the colour kind stored as it is: RGB, except on palette devices
    int clipLeft = 0;             // device coordinates
    int clipTop = 0;
    std::size_t clipWidth = 0;
    std::size_t clipHeight = 0;
    std::uint32_t* clipCorner = nullptr;  // the pixel at (clipLeft, clipTop)
    std::size_t clipSurfaceLeft = 0;      // that pixel on the surface, for its tile
    std::size_t clipSurfaceTop = 0;
    Surface::Access direct{};
    const std::uint32_t* paletteTable = nullptr;
    unsigned paletteSize = 0;

    Surface* target = nullptr;
    int originX = 0;
    int originY = 0;
    // Last RGB colour matched against the system palette, and the palette's state at the time.
    COLORREF cachedRgb = CLR_INVALID;
    std::uint32_t cachedPixel = 0;
    unsigned cachedGeneration = 0;

    std::shared_ptr<Surface> surface;
    std::shared_ptr<LogicalPalette> palette;
    bool paletteBackground = false;
    const Bitmap* defaultBitmap = nullptr;
    const Brush* defaultBrush = nullptr;
    const Pen* defaultPen = nullptr;
    const LogicalPalette* defaultPalette = nullptr;
    const Font* defaultFont = nullptr;
};

// Every live DC. Changed under GdiLock(); read by SetPixel without one.
using DCTable = SlotTable<DeviceContext, HDC, 0xD>;
extern constinit ProcessLifetime<DCTable> liveDCs;

inline DeviceContext* DeviceContext::From(HDC dc) {
    return liveDCs.value.Peek(dc);
}

}  // namespace platform

#endif
