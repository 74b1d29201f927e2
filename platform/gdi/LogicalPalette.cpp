#include "gdi/LogicalPalette.h"

#include "gdi/Colour.h"
#include "gdi/Display.h"

namespace platform {

LogicalPalette::LogicalPalette(std::vector<PALETTEENTRY> entries, bool matchDisplay)
    : GdiObject(GdiKind::Palette), entries(std::move(entries)) {
    ownPixels.reserve(this->entries.size());
    for (const PALETTEENTRY& entry : this->entries) ownPixels.push_back(PixelFromEntry(entry));
    devicePixels = ownPixels;
    systemIndices.assign(this->entries.size(), 0);
    // Until it is realised, a palette shows on a palette device as the nearest system colours.
    if (!matchDisplay) return;
    Display& display = Display::Get();
    if (display.IsPaletteDevice())
        for (int i = 0; i < Size(); ++i) {
            const int nearest = display.NearestSystemIndex(ownPixels[i]);
            SetSystemIndex(i, nearest, display.SystemPixel(nearest));
        }
}

int LogicalPalette::Nearest(std::uint32_t pixel) const {
    int best = 0;
    int bestDistance = ColourDistance(ownPixels[0], pixel);
    for (int i = 1; i < Size() && bestDistance != 0; ++i) {
        const int distance = ColourDistance(ownPixels[i], pixel);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace platform
