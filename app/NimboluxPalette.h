// The drawing loop's logical palette on 256-colour displays: the display's reserved colours
// followed by a 6x6x6 colour cube, so fractal colours map onto the cube by index.
#ifndef NIMBOLUX_APP_NIMBOLUXPALETTE_H
#define NIMBOLUX_APP_NIMBOLUXPALETTE_H

#include <windows.h>

class NimboluxPalette {
public:
    static constexpr int kCubeLevels = 6;
    static constexpr int kCubeStep = 51;  // 0, 51, ... 255
    static constexpr int kCubeSize = kCubeLevels * kCubeLevels * kCubeLevels;

    // Builds the palette when the window's display is palette-based with 256 entries; on any
    // other display there is none and colours are plain RGB.
    explicit NimboluxPalette(HWND window);
    NimboluxPalette(const NimboluxPalette&) = delete;
    NimboluxPalette& operator=(const NimboluxPalette&) = delete;
    ~NimboluxPalette();

    HPALETTE Handle() const { return palette; }
    // Palette index of the cube's first entry (black); -1 without a palette.
    int CubeBase() const { return palette ? reserved : -1; }
    // Makes the palette the window's foreground palette (once per screen).
    void Realise(HWND window) const;

private:
    HPALETTE palette = nullptr;
    int reserved = 0;
};

// Selects a palette (if any) into a device context for the length of one drawing step, without
// realising it again.
class NimboluxPaletteSelection {
public:
    NimboluxPaletteSelection(HDC dc, HPALETTE palette);
    NimboluxPaletteSelection(const NimboluxPaletteSelection&) = delete;
    NimboluxPaletteSelection& operator=(const NimboluxPaletteSelection&) = delete;
    ~NimboluxPaletteSelection();

private:
    HDC dc;
    HPALETTE previous = nullptr;
};

#endif
