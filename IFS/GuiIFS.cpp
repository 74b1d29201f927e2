// Construction, copying and the start of a new picture. The per-pixel buffers survive an
// assignment between objects of one size, which lets the Intensity maxima accumulate across the
// pictures of one screen.
#include "IFS/GuiIFS.h"

#include <algorithm>

GuiIFSFractal::GuiIFSFractal()
    : IFSFractal(20),
      points(std::make_unique<IFSPoint[]>(batchSize)),
      pointColours(std::make_unique<COLORREF[]>(batchSize)),
      shadeTable(std::make_unique<COLORREF[]>(256)) {}

GuiIFSFractal::GuiIFSFractal(const GuiIFSFractal& other) : GuiIFSFractal() {
    *this = other;
}

GuiIFSFractal& GuiIFSFractal::operator=(const GuiIFSFractal& other) {
    if (this == &other) return *this;
    IFSFractal::operator=(other);
    if (other.width != width || other.height != height) FreeIntensityBuffers();
    pointsDrawn = other.pointsDrawn;
    xOrigin = other.xOrigin;
    yOrigin = other.yOrigin;
    width = other.width;
    height = other.height;
    xCentre = other.xCentre;
    yCentre = other.yCentre;
    xScale = other.xScale;
    yScale = other.yScale;
    paletteBase = other.paletteBase;
    std::copy_n(other.shadeTable.get(), 256, shadeTable.get());
    // The shade table is the other's now, and this picture's pixels are not shown yet.
    shown.Forget();
    shown.LevelsStale();
    return *this;
}

GuiIFSFractal::~GuiIFSFractal() = default;

void GuiIFSFractal::NewRandom(std::int32_t ruleSystem, std::int32_t minRules, std::int32_t maxRules,
                              std::int32_t minIntensity, std::int32_t colourSystem) {
    GuiIFSFractal fresh;
    fresh.width = width;
    fresh.height = height;
    *this = fresh;
    GenerateRandom(ruleSystem, minRules, maxRules, minIntensity, colourSystem);
}

std::size_t GuiIFSFractal::PixelCount() const {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

void GuiIFSFractal::FreeIntensityBuffers() {
    maxRed.reset();
    maxGreen.reset();
    maxBlue.reset();
    hits.reset();
    shown.MaximaCleared();
}

void GuiIFSFractal::AllocateIntensityBuffers() {
    const std::size_t count = PixelCount();
    maxRed = std::make_unique<BYTE[]>(count);
    maxGreen = std::make_unique<BYTE[]>(count);
    maxBlue = std::make_unique<BYTE[]>(count);
    hits = std::make_unique<BYTE[]>(count);
    shown.MaximaCleared();
}
