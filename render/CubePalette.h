// The saver's palette for 256-colour displays: the display's reserved colours followed by a
// 6x6x6 colour cube, which GuiIFSFractal addresses from paletteBase on. Rendering on such a
// screen uses it too, so the picture looks as the saver would draw it there.
#ifndef NIMBOLUX_RENDER_CUBEPALETTE_H
#define NIMBOLUX_RENDER_CUBEPALETTE_H

#include <windows.h>

namespace render {

// NULL unless `dc`'s device is palette-based with 256 entries; `reserved` receives the index of
// the cube's first entry.
HPALETTE CreateCubePalette(HDC dc, int& reserved);

// The same palette with its cube from entry `reserved` on, whatever `dc`'s device is: a
// picture drawn on a 256-colour screen is drawn again through the same cube anywhere. The
// entries before the cube are the device's reserved colours when it has them, else black.
HPALETTE CreateCubePaletteAt(HDC dc, int reserved);

}  // namespace render

#endif
