// What a picture has already put on its device context, so that a point that would only set a
// pixel to the colour it already shows costs no SetPixel. Solid keeps one byte per pixel of the
// drawing area (non-zero: the pixel shows the solid colour; a byte, not a bit, because the look
// is made for every point and a byte costs the fewest instructions). Intensity needs nothing per
// pixel, since its maxima are what the pixels show, but must know that they were all shown on
// one target. Each holds for one target (device context, drawing area and, for Solid, colour)
// at a time: another target starts afresh, as Forget does for a new picture. Nothing else may
// draw on the area meanwhile, as nothing does on the saver's window or the tool's bitmap.
// Shade on a palette screen keeps a byte per pixel too, the palette index it shows (plus one):
// its points' colours, cut to the cube, often repeat on a pixel. With RGB colours they seldom
// do, and Shade keeps nothing.
#ifndef NIMBOLUX_IFS_GUIIFSSHOWNPIXELS_H
#define NIMBOLUX_IFS_GUIIFSSHOWNPIXELS_H

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace guiifs {

struct PlotTarget {
    HDC dc;
    std::int32_t xOrigin, yOrigin, width, height;
    COLORREF colour;  // Solid's device colour; 0 for the others

    bool operator==(const PlotTarget&) const = default;
    std::size_t Pixels() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

class ShownPixels {
public:
    ShownPixels() = default;
    ShownPixels(const ShownPixels&) = delete;
    ShownPixels& operator=(const ShownPixels&) = delete;

    // A new picture: what was shown belongs to the last one.
    void Forget() { markedFor.reset(); }
    // Intensity's maxima were zeroed (or made): none is shown anywhere yet.
    void MaximaCleared() { maximaOn.reset(), maximaElsewhere = false, topLevelShown = false; }
    // Intensity's hit levels were zeroed and its shade table built: from now on a pixel at the
    // top level has the top shade within its maxima, as a hit there changes nothing, until the
    // maxima are cleared or the shade table is replaced (LevelsStale).
    void LevelsCleared() { topLevelShown = true; }
    void LevelsStale() { topLevelShown = false; }
    bool TopLevelShown() const { return topLevelShown; }

    // Solid: one byte per pixel, row by row, for `target`; cleared when the last call was for
    // another target or came before Forget. Null when they cannot be allocated.
    BYTE* Marks(const PlotTarget& target);
    // Intensity: whether every pixel's maxima that are not black have been set on `target`:
    // true while every step since MaximaCleared drew on this one target.
    bool MaximaShownOn(const PlotTarget& target);

private:
    std::unique_ptr<BYTE[]> marks;
    std::size_t markCount = 0;
    std::optional<PlotTarget> markedFor;
    std::optional<PlotTarget> maximaOn;
    bool maximaElsewhere = false;
    bool topLevelShown = false;
};

}  // namespace guiifs

#endif
