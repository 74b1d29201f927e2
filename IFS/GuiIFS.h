// GuiIFSFractal: an IFS together with what drawing it into a window needs: one batch of points
// and their colours, the mapping from the plane to pixels, the palette cube and the per-pixel
// buffers of the Intensity colour system. The drawing loop keeps one for its whole life.
#ifndef NIMBOLUX_IFS_GUIIFS_H
#define NIMBOLUX_IFS_GUIIFS_H

#include <windows.h>

#include "IFS/GuiIFSLentPixels.h"
#include "IFS/GuiIFSShownPixels.h"
#include "IFS/IFS.h"

#include <cstdint>
#include <memory>

class GuiIFSFractal : public IFSFractal {
public:
    // Points per draw step: small, so the drawing loop notices a stop request quickly.
    static constexpr std::int32_t batchSize = 100;

    GuiIFSFractal();
    // A copy takes the IFS and the display state; its per-pixel buffers start out null.
    GuiIFSFractal(const GuiIFSFractal& other);
    GuiIFSFractal& operator=(const GuiIFSFractal& other);
    ~GuiIFSFractal();

    // Starts a new picture: a fresh random IFS with the display defaults, keeping the drawing
    // area's size and so the per-pixel buffers and their maxima.
    void NewRandom(std::int32_t ruleSystem, std::int32_t minRules, std::int32_t maxRules,
                   std::int32_t minIntensity, std::int32_t colourSystem);

    // Stores the drawing area and computes the pixel mapping for the current range; for
    // Intensity it also makes the per-pixel buffers, restarts the hit levels and builds the shade
    // table. `window` gives the pixel aspect (NULL: the screen).
    void PrepareDisplay(HWND window, std::int32_t width, std::int32_t height, std::int32_t xOrigin,
                        std::int32_t yOrigin);

    // Maps a point of the plane to a pixel of the drawing area. Returns whether the pixel lies
    // inside the area; positions that do not fit an int32 come back as the nearest int32 limit
    // and NaN as the lowest, all outside every area.
    bool PointToPixel(double x, double y, std::int32_t& px, std::int32_t& py) const;

    // One batch of the chaos game plotted into `dc` with SetPixel (or into lentPixels when they
    // belong to `dc`); `pointsDrawn` grows by
    // batchSize (it stops at the int32 maximum instead of overflowing).
    void DrawStep(HDC dc);

    // Registers one more hit on pixel (px, py) of the drawing area and returns its new colour.
    COLORREF PlotIntensity(std::int32_t px, std::int32_t py);

    // Zeroes the maxima (a new screen); the hit levels are left alone.
    void ClearIntensityBuffers();

    std::unique_ptr<IFSPoint[]> points;
    // Shade: each point's colour as an RGB COLORREF (IterateRgb).
    std::unique_ptr<COLORREF[]> pointColours;
    std::int32_t pointsDrawn = 0;
    std::int32_t xOrigin = 0;
    std::int32_t yOrigin = 0;
    std::int32_t width = 100;
    std::int32_t height = 0;
    std::int32_t xCentre = 0;
    std::int32_t yCentre = 0;
    double xScale = 1.0;
    double yScale = 1.0;
    std::int32_t paletteBase = -1;
    std::unique_ptr<BYTE[]> maxRed;
    std::unique_ptr<BYTE[]> maxGreen;
    std::unique_ptr<BYTE[]> maxBlue;
    std::unique_ptr<BYTE[]> hits;
    std::unique_ptr<COLORREF[]> shadeTable;
    // Solid plotting sets only pixels the picture has not set before (a point on one it has set
    // changes nothing on the screen) and adds one to newlyPlotted for each batch that set any.
    // When plottedPixels is set (by whoever owns the bitmap; a copy starts without), it also
    // marks every pixel it sets in this bitmap of one bit per pixel of the drawing area, row by
    // row.
    std::uint64_t* plottedPixels = nullptr;
    std::int32_t newlyPlotted = 0;
    // Set by whoever owns a DIB section's DC (a copy starts without): DrawStep on that DC with
    // RGB colours stores into its pixels instead of calling SetPixel; the picture is the same.
    guiifs::LentPixels lentPixels;

private:
    std::size_t PixelCount() const;
    void FreeIntensityBuffers();
    void AllocateIntensityBuffers();
    void BuildShadeTable();
    template <typename Plot>
    int PlotBatch(HDC dc, Plot plot);
    void DrawSolid(HDC dc, guiifs::PlotTarget& target);

    // What this picture has shown, so that DrawStep sets only the pixels that change; a copy
    // starts without.
    guiifs::ShownPixels shown;
};

#endif
