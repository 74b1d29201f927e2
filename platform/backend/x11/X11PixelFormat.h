// Converts our 0x00RRGGBB pixels into the layout of an X visual's images: any channel masks,
// 8, 16, 24 or 32 bits per pixel, either byte order; or, on a PseudoColor visual, into the
// indices of a palette map (one byte a pixel). Pure arithmetic, no X calls.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11PIXELFORMAT_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11PIXELFORMAT_H

#include "backend/x11/X11PaletteMap.h"

#include <cstdint>

namespace platform::x11 {

class X11PixelFormat {
public:
    X11PixelFormat() = default;
    X11PixelFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask,
                   int bitsPerPixel, bool lsbFirst);
    // Indices of `palette`, which must outlive the format.
    static X11PixelFormat Indexed(const X11PaletteMap* palette);

    bool IsIndexed() const { return palette != nullptr; }

    int BytesPerPixel() const { return bytesPerPixel; }
    // Our pixels can be copied unchanged: 32 bits, 0x00RRGGBB, in this machine's byte order.
    bool IsIdentity() const { return identity; }

    std::uint32_t Convert(std::uint32_t rgb) const;
    // Writes count pixels, BytesPerPixel() bytes each, in the image's byte order.
    void ConvertRow(const std::uint32_t* source, int count, std::uint8_t* destination) const;

private:
    struct Channel {
        int shift = 0;
        int bits = 8;
        std::uint32_t From8(std::uint32_t value) const;
    };

    Channel red{16, 8};
    Channel green{8, 8};
    Channel blue{0, 8};
    int bytesPerPixel = 4;
    bool lsbFirst = true;
    bool identity = true;
    const X11PaletteMap* palette = nullptr;
};

}  // namespace platform::x11

#endif
