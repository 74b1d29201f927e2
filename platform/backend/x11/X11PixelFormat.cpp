#include "backend/x11/X11PixelFormat.h"

#include <bit>
#include <cstring>

namespace platform::x11 {

X11PixelFormat::X11PixelFormat(std::uint32_t redMask, std::uint32_t greenMask,
                               std::uint32_t blueMask, int bitsPerPixel, bool lsbFirst)
    : bytesPerPixel(bitsPerPixel / 8), lsbFirst(lsbFirst) {
    auto channelOf = [](std::uint32_t mask) {
        Channel channel;
        channel.shift = mask == 0 ? 0 : std::countr_zero(mask);
        channel.bits = std::popcount(mask);
        return channel;
    };
    red = channelOf(redMask);
    green = channelOf(greenMask);
    blue = channelOf(blueMask);
    const bool nativeLsbFirst = std::endian::native == std::endian::little;
    identity = bitsPerPixel == 32 && lsbFirst == nativeLsbFirst && redMask == 0xFF0000 &&
               greenMask == 0x00FF00 && blueMask == 0x0000FF;
}

X11PixelFormat X11PixelFormat::Indexed(const X11PaletteMap* palette) {
    X11PixelFormat format;
    format.bytesPerPixel = 1;
    format.identity = false;
    format.palette = palette;
    return format;
}

// An 8-bit channel scaled to `bits` bits: dropping low bits when narrower, repeating the top bits
// into the new low ones when wider, so that 0xFF stays full intensity.
std::uint32_t X11PixelFormat::Channel::From8(std::uint32_t value) const {
    if (bits == 0) return 0;
    std::uint32_t scaled = value >> (bits >= 8 ? 0 : 8 - bits);
    for (int have = 8; have < bits; have += 8) {
        const int more = bits - have < 8 ? bits - have : 8;
        scaled = (scaled << more) | (value >> (8 - more));
    }
    return scaled << shift;
}

std::uint32_t X11PixelFormat::Convert(std::uint32_t rgb) const {
    if (identity) return rgb & 0xFFFFFF;
    if (palette) return palette->IndexOf(rgb);
    return red.From8((rgb >> 16) & 0xFF) | green.From8((rgb >> 8) & 0xFF) | blue.From8(rgb & 0xFF);
}

void X11PixelFormat::ConvertRow(const std::uint32_t* source, int count,
                                std::uint8_t* destination) const {
    if (identity) {
        std::memcpy(destination, source, static_cast<std::size_t>(count) * 4);
        return;
    }
    if (palette) {
        palette->ConvertRow(source, count, destination);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = Convert(source[i]);
        for (int byte = 0; byte < bytesPerPixel; ++byte) {
            const int shift = 8 * (lsbFirst ? byte : bytesPerPixel - 1 - byte);
            destination[byte] = static_cast<std::uint8_t>(pixel >> shift);
        }
        destination += bytesPerPixel;
    }
}

}  // namespace platform::x11
