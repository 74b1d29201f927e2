// Conversions between colour references (0x00BBGGRR), palette entries and surface pixels
// (0x00RRGGBB).
#ifndef NIMBOLUX_PLATFORM_GDI_COLOUR_H
#define NIMBOLUX_PLATFORM_GDI_COLOUR_H

#include <windows.h>

#include <cstdint>

namespace platform {

// Swapping red and blue turns either layout into the other; the top byte becomes 0. (Shifting the
// top byte out and reversing the bytes does it in two instructions.)
constexpr std::uint32_t SwapRedBlue(std::uint32_t value) {
    return __builtin_bswap32(value << 8);
}
constexpr std::uint32_t PixelFromColorref(COLORREF colour) {
    return SwapRedBlue(colour);
}
constexpr COLORREF ColorrefFromPixel(std::uint32_t pixel) {
    return SwapRedBlue(pixel);
}
constexpr std::uint32_t PixelFromEntry(const PALETTEENTRY& entry) {
    return (std::uint32_t{entry.peRed} << 16) | (std::uint32_t{entry.peGreen} << 8) | entry.peBlue;
}
constexpr PALETTEENTRY EntryFromPixel(std::uint32_t pixel, BYTE flags = 0) {
    return PALETTEENTRY{static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
                        static_cast<BYTE>(pixel), flags};
}

// Squared distance in RGB space, the measure of "nearest" for every colour match.
constexpr int ColourDistance(std::uint32_t a, std::uint32_t b) {
    const int red = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int green = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int blue = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return red * red + green * green + blue * blue;
}

// The top byte of a colour reference says how to read the rest.
constexpr std::uint32_t kColourKindRgb = 0x00;
constexpr std::uint32_t kColourKindPaletteIndex = 0x01;
constexpr std::uint32_t kColourKindPaletteRgb = 0x02;

}  // namespace platform

#endif
