#include "gdi/text/TextRender.h"

#include "gdi/DeviceContext.h"
#include "gdi/text/FontFace.h"

#include <algorithm>

namespace platform {
namespace {

int AdvanceOf(FontFace& face, std::string_view text, std::size_t i, const INT* dx) {
    return dx ? dx[i] : face.GlyphOf(static_cast<unsigned char>(text[i])).advance;
}

bool Intersect(RECT& area, const RECT& other) {
    area.left = std::max(area.left, other.left);
    area.top = std::max(area.top, other.top);
    area.right = std::min(area.right, other.right);
    area.bottom = std::min(area.bottom, other.bottom);
    return area.left < area.right && area.top < area.bottom;
}

// One channel of `over` laid on `under` with `alpha` of 255.
inline std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t alpha, int shift) {
    const std::uint32_t a = (under >> shift) & 0xFF;
    const std::uint32_t b = (over >> shift) & 0xFF;
    return ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
}

void BlendGlyph(DeviceContext& context, const Glyph& glyph, int originX, int baseline,
                const RECT& clip, std::uint32_t pixel, bool palette) {
    const int left = originX + glyph.left;
    const int top = baseline - glyph.top;
    const int x0 = std::max<int>(left, clip.left);
    const int x1 = std::min<int>(left + glyph.width, clip.right);
    const int y0 = std::max<int>(top, clip.top);
    const int y1 = std::min<int>(top + glyph.height, clip.bottom);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row =
            glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width - left;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t alpha = row[x];
            if (alpha == 0) continue;
            if (alpha == 255 || (palette && alpha >= 128)) {
                context.StorePixel(x, y, pixel);
            } else if (!palette) {
                const std::uint32_t under = context.LoadPixel(x, y);
                context.StorePixel(x, y,
                                   Mix(under, pixel, alpha, 16) | Mix(under, pixel, alpha, 8) |
                                       Mix(under, pixel, alpha, 0));
            }
        }
    }
}

void FillClipped(DeviceContext& context, RECT area, const RECT& clip, std::uint32_t pixel) {
    if (Intersect(area, clip)) context.Fill(area, pixel);
}

}  // namespace

int RunWidth(FontFace& face, std::string_view text, const INT* dx) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) width += AdvanceOf(face, text, i, dx);
    return width;
}

void DrawRun(DeviceContext& context, FontFace& face, const TextRun& run) {
    RECT clip = context.ClipBox();
    if (run.clip && !Intersect(clip, *run.clip)) return;
    const FaceMetrics& metrics = face.Metrics();
    std::uint32_t textPixel = 0;
    std::uint32_t backPixel = 0;
    const bool hasText = context.ToPixel(context.textColour, textPixel);
    const bool hasBack = context.ToPixel(context.backColour, backPixel);
    const int width = RunWidth(face, run.text, run.dx);
    if (run.opaque && hasBack) FillClipped(context, *run.opaque, clip, backPixel);
    if (context.backMode == OPAQUE && hasBack)
        FillClipped(context, RECT{run.x, run.y, run.x + width, run.y + metrics.Height()}, clip,
                    backPixel);
    if (!hasText) return;
    const int baseline = run.y + metrics.ascent;
    int x = run.x;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        const Glyph& glyph = face.GlyphOf(static_cast<unsigned char>(run.text[i]));
        BlendGlyph(context, glyph, x, baseline, clip, textPixel, context.paletteDevice);
        const int advance = AdvanceOf(face, run.text, i, run.dx);
        if (static_cast<int>(i) == run.underlined) {
            const int top = baseline + metrics.underlinePosition;
            FillClipped(context, RECT{x, top, x + advance, top + metrics.underlineThickness}, clip,
                        textPixel);
        }
        x += advance;
    }
    if (run.underline) {
        const int top = baseline + metrics.underlinePosition;
        FillClipped(context, RECT{run.x, top, run.x + width, top + metrics.underlineThickness},
                    clip, textPixel);
    }
    if (run.strikeOut) {
        const int top = baseline - metrics.strikeoutPosition;
        FillClipped(context, RECT{run.x, top, run.x + width, top + metrics.underlineThickness},
                    clip, textPixel);
    }
}

}  // namespace platform
