#include "app/NimboluxPalette.h"

#include <algorithm>
#include <vector>

NimboluxPalette::NimboluxPalette(HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return;
    if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) && GetDeviceCaps(dc, SIZEPALETTE) == 256) {
        // The reserved colours and the cube must share the 256 entries.
        reserved = std::clamp(GetDeviceCaps(dc, NUMRESERVED), 0, 256 - kCubeSize);
        int entries = reserved + kCubeSize;
        std::vector<unsigned char> storage(sizeof(LOGPALETTE) +
                                           (entries - 1) * sizeof(PALETTEENTRY));
        auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
        description->palVersion = 0x300;
        description->palNumEntries = static_cast<WORD>(entries);
        PALETTEENTRY* entry = description->palPalEntry;
        if (reserved > 0) GetSystemPaletteEntries(dc, 0, reserved, entry);
        // Cube level (i, j, k) sits at reserved + 36i + 6j + k.
        entry += reserved;
        for (int red = 0; red < kCubeLevels; ++red) {
            for (int green = 0; green < kCubeLevels; ++green) {
                for (int blue = 0; blue < kCubeLevels; ++blue) {
                    entry->peRed = static_cast<BYTE>(red * kCubeStep);
                    entry->peGreen = static_cast<BYTE>(green * kCubeStep);
                    entry->peBlue = static_cast<BYTE>(blue * kCubeStep);
                    entry->peFlags = PC_NOCOLLAPSE;
                    ++entry;
                }
            }
        }
        palette = CreatePalette(description);
    }
    ReleaseDC(window, dc);
}

NimboluxPalette::~NimboluxPalette() {
    if (palette) DeleteObject(palette);
}

void NimboluxPalette::Realise(HWND window) const {
    if (!palette) return;
    HDC dc = GetDC(window);
    if (!dc) return;
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
}

NimboluxPaletteSelection::NimboluxPaletteSelection(HDC dc, HPALETTE palette) : dc(dc) {
    if (palette) previous = SelectPalette(dc, palette, FALSE);
}

NimboluxPaletteSelection::~NimboluxPaletteSelection() {
    if (previous) SelectPalette(dc, previous, FALSE);
}
