// One font file at one pixel size: its Windows-style metrics and a cache of its Latin-1 glyphs,
// rasterised by FreeType with grey-scale antialiasing the first time each is needed. A
// character the font has no glyph for is its missing glyph (.notdef), drawn like any other.
// Not thread-safe: the font cache's lock guards every face.
#ifndef NIMBOLUX_PLATFORM_GDI_TEXT_FONTFACE_H
#define NIMBOLUX_PLATFORM_GDI_TEXT_FONTFACE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Glyph {
    int advance = 0;  // pixels to the next character's origin
    int left = 0;     // the bitmap's left edge from the origin
    int top = 0;      // the bitmap's top row above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, 0 (none) to 255 (all)
    bool missing = false;                // the font's missing glyph stands in
};

struct FaceMetrics {
    int ascent = 0;   // cell top to baseline
    int descent = 0;  // baseline to cell bottom
    int emPixels = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maxWidth = 0;
    int underlinePosition = 0;  // rows below the baseline
    int underlineThickness = 1;
    int strikeoutPosition = 0;  // rows above the baseline
    int Height() const { return ascent + descent; }
};

class FontFace {
public:
    // The face at `emPixels` (the em square in pixels); null with `error` set when FreeType
    // cannot open the file.
    static std::unique_ptr<FontFace> Open(const std::string& path, int index, int emPixels,
                                          std::string& error);
    // The em in pixels that gives a cell (ascent plus descent) of `cellPixels` in this file.
    static int EmForCell(const std::string& path, int index, int cellPixels);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceMetrics& Metrics() const { return metrics; }
    const std::string& FamilyName() const { return family; }
    // The glyph of a Latin-1 character, rasterised on first use.
    const Glyph& GlyphOf(unsigned char character) {
        const std::unique_ptr<Glyph>& slot = glyphs[character];
        return slot ? *slot : Rasterise(character);
    }
    bool HasGlyph(unsigned char character) const;

private:
    struct FreeTypeFace;
    explicit FontFace(std::unique_ptr<FreeTypeFace> face);
    const Glyph& Rasterise(unsigned char character);

    std::unique_ptr<FreeTypeFace> face;
    FaceMetrics metrics;
    std::string family;
    std::array<std::unique_ptr<Glyph>, 256> glyphs;
};

}  // namespace platform

#endif
