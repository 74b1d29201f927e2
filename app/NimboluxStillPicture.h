// Watches a Solid fractal for the moment its picture stops changing. Every point of a Solid
// fractal is plotted in the one colour, so a point that falls on a pixel this fractal has
// already plotted changes nothing on the screen. The watch lends the fractal a bitmap of one bit
// per pixel in which its plotting marks the pixels it sets, for one drawing step in kSample (the
// marking is what watching costs, and a sample says as much about how often a point still finds
// a new pixel), and counts the watched points since the last watched step that set a pixel not
// marked before. A pixel plotted while unwatched counts as new the first time a watched step
// plots it, so the sample only ever lengthens the run, never shortens it.
#ifndef NIMBOLUX_APP_NIMBOLUXSTILLPICTURE_H
#define NIMBOLUX_APP_NIMBOLUXSTILLPICTURE_H

#include "IFS/GuiIFS.h"

#include <cstdint>
#include <vector>

class NimboluxStillPicture {
public:
    static constexpr int kSample = 4;

    // Takes the bitmap back from the fractal: a new one is on its way.
    void Reset(GuiIFSFractal& fractal);
    // Begins watching the fractal with a cleared bitmap for its drawing area, unless it is
    // watched already.
    void Watch(GuiIFSFractal& fractal);
    // Before each drawing step: lends the bitmap for the watched ones.
    void BeforeStep(GuiIFSFractal& fractal);
    // After each drawing step.
    void StepDrawn(GuiIFSFractal& fractal);

    bool Watching() const { return watching; }
    // Whether the last `run` watched points, at least, lit no new pixel.
    bool StillFor(std::int64_t run) const { return watching && pointsSinceNewPixel >= run; }
    std::int64_t PointsSinceNewPixel() const { return pointsSinceNewPixel; }

private:
    bool watching = false;
    int step = 0;
    std::vector<std::uint64_t> marks;
    std::int64_t pointsSinceNewPixel = 0;  // watched points only
};

#endif
