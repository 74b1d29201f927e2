#include "app/NimboluxStillPicture.h"

#include <algorithm>

void NimboluxStillPicture::Reset(GuiIFSFractal& fractal) {
    fractal.plottedPixels = nullptr;
    watching = false;
    step = 0;
    pointsSinceNewPixel = 0;
}

void NimboluxStillPicture::Watch(GuiIFSFractal& fractal) {
    if (watching) return;
    const std::size_t bits = static_cast<std::size_t>(std::max(fractal.width, 0)) *
                             static_cast<std::size_t>(std::max(fractal.height, 0));
    marks.assign((bits + 63) / 64, 0);
    fractal.newlyPlotted = 0;
    watching = true;
    step = 0;
}

void NimboluxStillPicture::BeforeStep(GuiIFSFractal& fractal) {
    fractal.plottedPixels = watching && step == 0 ? marks.data() : nullptr;
}

void NimboluxStillPicture::StepDrawn(GuiIFSFractal& fractal) {
    if (!watching) return;
    if (fractal.plottedPixels) {
        pointsSinceNewPixel =
            fractal.newlyPlotted > 0 ? 0 : pointsSinceNewPixel + GuiIFSFractal::batchSize;
        fractal.newlyPlotted = 0;
    }
    step = (step + 1) % kSample;
}
