// The object behind an HFONT: a LOGFONT as the program asked for it. What it looks like on the
// screen (a FreeType face at a pixel size) is resolved when text is drawn or measured.
#ifndef NIMBOLUX_PLATFORM_GDI_TEXT_FONT_H
#define NIMBOLUX_PLATFORM_GDI_TEXT_FONT_H

#include "gdi/GdiObject.h"

namespace platform {

class Font : public GdiObject {
public:
    explicit Font(const LOGFONTA& logical) : GdiObject(GdiKind::Font), logical(logical) {}
    // A stock font whose height is `points` at the display's DPI at the time of use, so that it
    // follows the DPI: the em, or with `cell` the cell height (ascent plus descent).
    Font(const LOGFONTA& logical, int points, bool cell)
        : GdiObject(GdiKind::Font), logical(logical), points(points), cell(cell) {}

    // The LOGFONT with the height in force now.
    LOGFONTA Logical() const;

    const LOGFONTA logical;
    const int points = 0;
    const bool cell = false;
};

// The stock fonts: SYSTEM_FONT, DEFAULT_GUI_FONT and the rest, made on first use.
std::shared_ptr<Font> MakeStockFont(int index);

}  // namespace platform

#endif
