// On a PseudoColor visual our windows show indices into a colour map of ours that holds GDI's
// system palette. This maps our 0x00RRGGBB pixels to those indices: a colour of the palette to
// its entry (the first of equal ones), any other colour to the nearest entry. GDI draws only
// palette colours on such a display, so the nearest search is rare; its answers are kept per
// 15-bit colour until the palette changes. Pure arithmetic, no X calls; GUI thread only.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11PALETTEMAP_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11PALETTEMAP_H

#include <array>
#include <cstdint>
#include <vector>

namespace platform::x11 {

class X11PaletteMap {
public:
    static constexpr int kEntries = 256;
    using Colours = std::array<std::uint32_t, kEntries>;

    X11PaletteMap();  // every entry black

    void SetColours(const Colours& colours);
    const Colours& Entries() const { return colours; }

    std::uint8_t IndexOf(std::uint32_t rgb) const;
    // One index byte a pixel.
    void ConvertRow(const std::uint32_t* source, int count, std::uint8_t* destination) const;

private:
    static constexpr std::size_t kSlots = 1024;  // a power of two, well above kEntries
    static constexpr std::uint16_t kUnknown = 0xFFFF;

    std::uint8_t Nearest(std::uint32_t rgb) const;

    Colours colours{};
    // Open addressing: the palette's colours and their first entries.
    std::array<std::uint32_t, kSlots> slotColour{};
    std::array<std::int16_t, kSlots> slotIndex{};
    // Nearest entries of colours outside the palette, by 5 bits a channel.
    mutable std::vector<std::uint16_t> nearest;
};

}  // namespace platform::x11

#endif
