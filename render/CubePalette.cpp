#include "render/CubePalette.h"

#include <vector>

namespace render {

HPALETTE CreateCubePalette(HDC dc, int& reserved) {
    reserved = 0;
    if (!dc || !(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) ||
        GetDeviceCaps(dc, SIZEPALETTE) != 256) {
        return nullptr;
    }
    reserved = GetDeviceCaps(dc, NUMRESERVED);
    if (reserved < 0 || reserved > 40) return nullptr;
    return CreateCubePaletteAt(dc, reserved);
}

HPALETTE CreateCubePaletteAt(HDC dc, int reserved) {
    if (reserved < 0 || reserved > 40) return nullptr;
    const int entries = reserved + 216;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries);
    if (dc && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE))
        GetSystemPaletteEntries(dc, 0, reserved, palette->palPalEntry);
    // Entry reserved + 36i + 6j + k is (51i, 51j, 51k).
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            for (int k = 0; k < 6; ++k) {
                palette->palPalEntry[reserved + 36 * i + 6 * j + k] = {
                    static_cast<BYTE>(51 * i), static_cast<BYTE>(51 * j), static_cast<BYTE>(51 * k),
                    PC_NOCOLLAPSE};
            }
        }
    }
    return CreatePalette(palette);
}

}  // namespace render
