// The object behind an HDC: where it draws (a surface, an origin and a clip), the objects
// selected into it and the colour mapping of its device. An HDC is this object's address, so
// SetPixel reaches it without a table: a clip test, a colour conversion, one store, MarkDirty.
#ifndef NIMBOLUX_PLATFORM_GDI_DEVICECONTEXT_H
#define NIMBOLUX_PLATFORM_GDI_DEVICECONTEXT_H

#include "gdi/Colour.h"
#include "gdi/DrawingTools.h"
#include "gdi/LogicalPalette.h"
#include "gdi/Surface.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class DCKind : std::uint8_t { Memory, Surface, Screen };

class DeviceContext {
public:
    static constexpr std::uint32_t kMagic = 0x4E584443;

    DeviceContext(DCKind kind, bool paletteDevice, std::shared_ptr<LogicalPalette> defaultPalette);
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    ~DeviceContext() { magic = 0; }

    static DeviceContext* From(HDC dc) {
        DeviceContext* context = reinterpret_cast<DeviceContext*>(dc);
        return context && context->magic == kMagic ? context : nullptr;
    }
    HDC Handle() { return reinterpret_cast<HDC>(this); }

    // SetPixel: the colour set, or CLR_INVALID outside the clip or for a colour it cannot show.
    COLORREF Plot(int x, int y, COLORREF colour) {
        if (!Inside(x, y)) return CLR_INVALID;
        std::uint32_t pixel;
        const std::uint32_t colourKind = colour >> 24;
        if (colourKind == kColourKindRgb && !paletteDevice) {
            pixel = PixelFromColorref(colour);
        } else if (colourKind == kColourKindPaletteIndex && (colour & 0xFFFFu) < paletteSize) {
            pixel = paletteTable[colour & 0xFFFFu];
        } else if (!ToPixel(colour, pixel)) {
            return CLR_INVALID;
        }
        const int surfaceX = x + originX;
        const int surfaceY = y + originY;
        target->Store(surfaceX, surfaceY, pixel);
        target->MarkDirty(surfaceX, surfaceY);
        return ColorrefFromPixel(pixel);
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

    // Where the DC draws: device (0, 0) at `origin` on the surface, limited to `clip` (surface
    // coordinates). A null surface draws nowhere.
    void SetTarget(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip);
    const std::shared_ptr<Surface>& TargetSurface() const { return surface; }

    void SelectPalette(std::shared_ptr<LogicalPalette> palette, bool background);
    const std::shared_ptr<LogicalPalette>& Palette() const { return palette; }
    bool PaletteBackground() const { return paletteBackground; }

    const DCKind kind;
    const bool paletteDevice;
    // Selected objects; their `selections` counts are kept by the GDI calls under GdiLock().
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Pen> pen;

private:
    std::uint32_t magic = kMagic;
    Surface* target = nullptr;
    int originX = 0;
    int originY = 0;
    int clipLeft = 0;  // device coordinates
    int clipTop = 0;
    unsigned clipWidth = 0;
    unsigned clipHeight = 0;
    const std::uint32_t* paletteTable = nullptr;
    unsigned paletteSize = 0;
    // Last RGB colour matched against the system palette, and the palette's state at the time.
    COLORREF cachedRgb = CLR_INVALID;
    std::uint32_t cachedPixel = 0;
    unsigned cachedGeneration = 0;

    std::shared_ptr<Surface> surface;
    std::shared_ptr<LogicalPalette> palette;
    bool paletteBackground = false;
};

}  // namespace platform

#endif
