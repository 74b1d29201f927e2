// Puts text on a device context: the background of the cell in OPAQUE mode, then each glyph's
// coverage blended between the pixel there and the text colour (on a palette device, where a
// blend has no palette entry, a glyph pixel is either the text colour or left alone).
// With GdiLock() and TextLock() held.
#ifndef NIMBOLUX_PLATFORM_GDI_TEXT_TEXTRENDER_H
#define NIMBOLUX_PLATFORM_GDI_TEXT_TEXTRENDER_H

#include <windows.h>

#include <string_view>

namespace platform {

class DeviceContext;
class FontFace;

struct TextRun {
    int x = 0;  // device coordinates of the cell's top left
    int y = 0;
    std::string_view text;
    const INT* dx = nullptr;       // advances to use instead of the font's, one per character
    const RECT* clip = nullptr;    // a further clip, device coordinates
    const RECT* opaque = nullptr;  // filled with the background colour first, whatever the mode
    int underlined = -1;           // a character to underline (a mnemonic), or -1
    bool underline = false;        // the whole run underlined (the font's own style)
    bool strikeOut = false;
};

// The run's width in pixels.
int RunWidth(FontFace& face, std::string_view text, const INT* dx = nullptr);

void DrawRun(DeviceContext& context, FontFace& face, const TextRun& run);

}  // namespace platform

#endif
