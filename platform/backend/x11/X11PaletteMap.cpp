#include "backend/x11/X11PaletteMap.h"

namespace platform::x11 {

namespace {

std::size_t Hash(std::uint32_t rgb) {
    return (rgb * 0x9E3779B1u) >> 22;  // the top 10 bits: one of kSlots
}

int Channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// Squared distance in RGB.
int Distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

std::size_t Key15(std::uint32_t rgb) {
    return ((rgb >> 9) & 0x7C00) | ((rgb >> 6) & 0x03E0) | ((rgb >> 3) & 0x001F);
}

}  // namespace

X11PaletteMap::X11PaletteMap() {
    SetColours(Colours{});
}

void X11PaletteMap::SetColours(const Colours& newColours) {
    colours = newColours;
    slotIndex.fill(-1);
    for (int i = 0; i < kEntries; ++i) {
        const std::uint32_t rgb = colours[i] & 0xFFFFFF;
        colours[i] = rgb;
        std::size_t slot = Hash(rgb);
        while (slotIndex[slot] >= 0 && slotColour[slot] != rgb) slot = (slot + 1) % kSlots;
        if (slotIndex[slot] >= 0) continue;  // an earlier entry has this colour
        slotColour[slot] = rgb;
        slotIndex[slot] = static_cast<std::int16_t>(i);
    }
    nearest.assign(std::size_t{1} << 15, kUnknown);
}

std::uint8_t X11PaletteMap::IndexOf(std::uint32_t rgb) const {
    rgb &= 0xFFFFFF;
    for (std::size_t slot = Hash(rgb); slotIndex[slot] >= 0; slot = (slot + 1) % kSlots)
        if (slotColour[slot] == rgb) return static_cast<std::uint8_t>(slotIndex[slot]);
    return Nearest(rgb);
}

std::uint8_t X11PaletteMap::Nearest(std::uint32_t rgb) const {
    std::uint16_t& known = nearest[Key15(rgb)];
    if (known != kUnknown) return static_cast<std::uint8_t>(known);
    int best = 0;
    int bestDistance = Distance(colours[0], rgb);
    for (int i = 1; i < kEntries; ++i) {
        const int distance = Distance(colours[i], rgb);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    known = static_cast<std::uint16_t>(best);
    return static_cast<std::uint8_t>(best);
}

void X11PaletteMap::ConvertRow(const std::uint32_t* source, int count,
                               std::uint8_t* destination) const {
    // Runs of one colour (the black of a saver's screen) cost a compare a pixel.
    std::uint32_t last = ~0u;
    std::uint8_t lastIndex = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t rgb = source[i] & 0xFFFFFF;
        if (rgb != last) {
            last = rgb;
            lastIndex = IndexOf(rgb);
        }
        destination[i] = lastIndex;
    }
}

}  // namespace platform::x11
