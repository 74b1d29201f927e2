// A logical palette (HPALETTE): its entries and, for drawing, each entry's pixel twice: the
// entry's own colour (true-colour devices) and the system-palette colour it was realised to
// (palette devices). DCs point at these tables, so PALETTEINDEX costs one load.
#ifndef NIMBOLUX_PLATFORM_GDI_LOGICALPALETTE_H
#define NIMBOLUX_PLATFORM_GDI_LOGICALPALETTE_H

#include "gdi/GdiObject.h"

#include <cstdint>
#include <vector>

namespace platform {

class LogicalPalette : public GdiObject {
public:
    // `matchDisplay`: start on a palette display as the nearest system colours. The default
    // palette, made of the static colours, needs no match (and must not wait for the display).
    explicit LogicalPalette(std::vector<PALETTEENTRY> entries, bool matchDisplay = true);

    int Size() const { return static_cast<int>(entries.size()); }
    const std::vector<PALETTEENTRY>& Entries() const { return entries; }
    const std::uint32_t* Pixels(bool paletteDevice) const {
        return paletteDevice ? devicePixels.data() : ownPixels.data();
    }
    // Index of the entry nearest to `pixel`.
    int Nearest(std::uint32_t pixel) const;

    // Where each entry went in the system palette; set by realising (Display::Realize).
    void SetSystemIndex(int entry, int systemIndex, std::uint32_t systemPixel) {
        systemIndices[entry] = static_cast<std::uint8_t>(systemIndex);
        devicePixels[entry] = systemPixel;
    }

private:
    std::vector<PALETTEENTRY> entries;
    std::vector<std::uint32_t> ownPixels;
    std::vector<std::uint32_t> devicePixels;
    std::vector<std::uint8_t> systemIndices;
};

}  // namespace platform

#endif
