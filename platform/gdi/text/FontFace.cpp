#include "gdi/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// One library for every face; the font cache's lock serialises all use of it.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// value font units at `em` pixels per `unitsPerEm`, rounded to the nearest pixel.
int Scale(long value, int em, int unitsPerEm) {
    if (unitsPerEm <= 0) return 0;
    const long long scaled = static_cast<long long>(value) * em;
    const long long half = unitsPerEm / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / unitsPerEm
                                        : -((-scaled + half) / unitsPerEm));
}

// The cell in font units: the Windows ascent and descent of the OS/2 table where there is
// one, else the face's own.
void CellUnits(FT_Face face, long& ascent, long& descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        descent = -face->descender;
    }
}

FT_Face OpenFile(const std::string& path, int index, std::string& error) {
    FT_Library library = Library();
    if (!library) {
        error = "FreeType could not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0 || !face) {
        error = "FreeType cannot open the font file " + path;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        error = "the font file " + path + " is not a scalable font";
        return nullptr;
    }
    return face;
}

}  // namespace

struct FontFace::FreeTypeFace {
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
    }
};

int FontFace::EmForCell(const std::string& path, int index, int cellPixels) {
    std::string error;
    FreeTypeFace file{OpenFile(path, index, error)};
    if (!file.face) return cellPixels;
    long ascent = 0, descent = 0;
    CellUnits(file.face, ascent, descent);
    if (ascent + descent <= 0) return cellPixels;
    return std::max(1,
                    Scale(cellPixels, file.face->units_per_EM, static_cast<int>(ascent + descent)));
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index, int emPixels,
                                         std::string& error) {
    auto file = std::make_unique<FreeTypeFace>();
    file->face = OpenFile(path, index, error);
    if (!file->face) return nullptr;
    emPixels = std::clamp(emPixels, 1, 2048);
    if (FT_Set_Pixel_Sizes(file->face, 0, static_cast<FT_UInt>(emPixels)) != 0) {
        error = "FreeType cannot size the font file " + path;
        return nullptr;
    }
    std::unique_ptr<FontFace> made(new FontFace(std::move(file)));
    FT_Face face = made->face->face;
    const int units = face->units_per_EM;
    FaceMetrics& metrics = made->metrics;
    metrics.emPixels = emPixels;
    long ascent = 0, descent = 0;
    CellUnits(face, ascent, descent);
    metrics.ascent = std::max(1, Scale(ascent, emPixels, units));
    metrics.descent = std::max(0, Scale(descent, emPixels, units));
    if (const auto* hhea =
            static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        const long gap = hhea->Line_Gap - ((ascent + descent) - (hhea->Ascender - hhea->Descender));
        metrics.externalLeading = std::max(0, Scale(gap, emPixels, units));
        metrics.maxWidth = Scale(hhea->advance_Width_Max, emPixels, units);
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
        metrics.averageWidth = Scale(os2->xAvgCharWidth, emPixels, units);
    if (metrics.averageWidth <= 0) metrics.averageWidth = made->GlyphOf('x').advance;
    if (metrics.maxWidth <= 0) metrics.maxWidth = made->GlyphOf('W').advance;
    metrics.underlinePosition = std::max(1, Scale(-face->underline_position, emPixels, units));
    metrics.underlineThickness = std::max(1, Scale(face->underline_thickness, emPixels, units));
    metrics.underlinePosition = std::min(metrics.underlinePosition,
                                         std::max(1, metrics.descent - metrics.underlineThickness));
    metrics.strikeoutPosition = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                                    ? Scale(os2->yStrikeoutPosition, emPixels, units)
                                    : metrics.ascent / 3;
    if (face->family_name) made->family = face->family_name;
    return made;
}

FontFace::FontFace(std::unique_ptr<FreeTypeFace> face) : face(std::move(face)) {}

FontFace::~FontFace() = default;

bool FontFace::HasGlyph(unsigned char character) const {
    return FT_Get_Char_Index(face->face, character) != 0;
}

const Glyph& FontFace::Rasterise(unsigned char character) {
    auto glyph = std::make_unique<Glyph>();
    FT_Face ft = face->face;
    // Latin-1 is the first 256 code points of Unicode, so the byte is the character code.
    FT_UInt index = FT_Get_Char_Index(ft, character);
    glyph->missing = index == 0;
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = ft->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph->left = slot->bitmap_left;
        glyph->top = slot->bitmap_top;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
            glyph->width = static_cast<int>(bitmap.width);
            glyph->height = static_cast<int>(bitmap.rows);
            glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->height);
            const int grays = std::max(2, static_cast<int>(bitmap.num_grays));
            for (int row = 0; row < glyph->height; ++row) {
                const unsigned char* source =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::uint8_t* out =
                    glyph->coverage.data() + static_cast<std::size_t>(row) * glyph->width;
                if (grays == 256)
                    std::memcpy(out, source, static_cast<std::size_t>(glyph->width));
                else
                    for (int x = 0; x < glyph->width; ++x)
                        out[x] = static_cast<std::uint8_t>(source[x] * 255 / (grays - 1));
            }
        }
    } else {
        // Not even the missing glyph could be rasterised: a blank of the average width keeps
        // the text's layout intact.
        glyph->missing = true;
        glyph->advance = std::max(1, metrics.averageWidth);
    }
    std::unique_ptr<Glyph>& slot = glyphs[character];
    slot = std::move(glyph);
    return *slot;
}

}  // namespace platform
