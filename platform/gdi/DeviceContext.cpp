#include "gdi/DeviceContext.h"

#include "gdi/Display.h"

#include <algorithm>

namespace platform {
namespace {

// Draws nowhere: the target of a DC without a surface, so the hot path needs no null test.
Surface& NowhereSurface() {
    static Surface nowhere(1, 1);
    return nowhere;
}

}  // namespace

DeviceContext::DeviceContext(DCKind kind, bool paletteDevice,
                             std::shared_ptr<LogicalPalette> defaultPalette)
    : kind(kind),
      paletteDevice(paletteDevice),
      directRgbKind(paletteDevice ? ~0u : kColourKindRgb) {
    SetTarget(nullptr, POINT{0, 0}, RECT{0, 0, 0, 0});
    SelectPalette(std::move(defaultPalette), false);
}

COLORREF DeviceContext::PlotSlowly(std::size_t column, std::size_t row, COLORREF colour) {
    std::uint32_t pixel;
    if (!ToPixel(colour, pixel)) return CLR_INVALID;
    Put(column, row, pixel);
    return ColorrefFromPixel(pixel);
}

bool DeviceContext::ToPixel(COLORREF colour, std::uint32_t& pixel) {
    switch (colour >> 24) {
        case kColourKindRgb:
            if (!paletteDevice) {
                pixel = PixelFromColorref(colour);
                return true;
            } else {
                Display& display = Display::Followed();
                const unsigned generation = display.Generation();
                if (colour != cachedRgb || generation != cachedGeneration) {
                    cachedPixel = display.NearestSystemPixel(PixelFromColorref(colour));
                    cachedRgb = colour;
                    cachedGeneration = generation;
                }
                pixel = cachedPixel;
                return true;
            }
        case kColourKindPaletteIndex:
            if ((colour & 0xFFFFu) >= paletteSize) return false;
            pixel = paletteTable[colour & 0xFFFFu];
            return true;
        case kColourKindPaletteRgb:
            if (!paletteDevice) {
                pixel = PixelFromColorref(colour);
                return true;
            }
            pixel = paletteTable[palette->Nearest(PixelFromColorref(colour))];
            return true;
        default:
            return false;
    }
}

void DeviceContext::Fill(const RECT& area, std::uint32_t pixel) {
    // Clip in device coordinates, where the clip is; 64-bit so no edge can overflow.
    const long long left = std::max<long long>(area.left, clipLeft);
    const long long top = std::max<long long>(area.top, clipTop);
    const long long right =
        std::min<long long>(area.right, static_cast<long long>(clipLeft) + clipWidth);
    const long long bottom =
        std::min<long long>(area.bottom, static_cast<long long>(clipTop) + clipHeight);
    if (left >= right || top >= bottom) return;
    target->Fill(RECT{static_cast<LONG>(left + originX), static_cast<LONG>(top + originY),
                      static_cast<LONG>(right + originX), static_cast<LONG>(bottom + originY)},
                 pixel);
}

void DeviceContext::CopyFrom(const DeviceContext& source, const RECT& area, int x, int y) {
    // In 64 bits, so that no edge can overflow: the source area within its clip, then where it
    // lands within this clip, and back.
    const RECT from = source.ClipBox();
    const RECT to = ClipBox();
    long long left = std::max<long long>(area.left, from.left);
    long long top = std::max<long long>(area.top, from.top);
    long long right = std::min<long long>(area.right, from.right);
    long long bottom = std::min<long long>(area.bottom, from.bottom);
    const long long dx = static_cast<long long>(x) - area.left;
    const long long dy = static_cast<long long>(y) - area.top;
    left = std::max<long long>(left, to.left - dx);
    top = std::max<long long>(top, to.top - dy);
    right = std::min<long long>(right, to.right - dx);
    bottom = std::min<long long>(bottom, to.bottom - dy);
    if (left >= right || top >= bottom) return;
    const RECT onSource{
        static_cast<LONG>(left + source.originX), static_cast<LONG>(top + source.originY),
        static_cast<LONG>(right + source.originX), static_cast<LONG>(bottom + source.originY)};
    target->CopyIn(*source.target, onSource, static_cast<int>(left + dx + originX),
                   static_cast<int>(top + dy + originY));
}

void DeviceContext::SetTarget(std::shared_ptr<Surface> newSurface, POINT origin, const RECT& clip) {
    surface = std::move(newSurface);
    target = surface ? surface.get() : &NowhereSurface();
    RECT area = clip;
    if (!surface || !surface->Clip(area)) area = RECT{0, 0, 0, 0};
    originX = static_cast<int>(origin.x);
    originY = static_cast<int>(origin.y);
    clipLeft = static_cast<int>(area.left - origin.x);
    clipTop = static_cast<int>(area.top - origin.y);
    clipWidth = static_cast<std::size_t>(area.right - area.left);
    clipHeight = static_cast<std::size_t>(area.bottom - area.top);
    direct = target->Direct();
    clipCorner = target->Row(static_cast<int>(area.top)) + area.left;
    clipSurfaceLeft = static_cast<std::size_t>(area.left);
    clipSurfaceTop = static_cast<std::size_t>(area.top);
}

void DeviceContext::SelectPalette(std::shared_ptr<LogicalPalette> newPalette, bool background) {
    palette = std::move(newPalette);
    paletteBackground = background;
    paletteTable = palette ? palette->Pixels(paletteDevice) : nullptr;
    paletteSize = palette ? static_cast<unsigned>(palette->Size()) : 0;
}

}  // namespace platform
