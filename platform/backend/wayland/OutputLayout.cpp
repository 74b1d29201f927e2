/*
 * Works out, by plain rectangle arithmetic, where each output lies on our screen and which part of
 * a window it shows. BoundingBox gives the corner that ScreenRects subtracts; PartFor turns two
 * screen rectangles into an offset, and OutputPart's methods use that offset to carry window areas
 * over to the surface.
 */
#include "backend/wayland/OutputLayout.h"

#include <algorithm>

namespace platform::wayland {

namespace {

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

RECT BoundingBox(const std::vector<RECT>& outputs) {
    RECT box{};
    bool any = false;
    for (const RECT& r : outputs) {
        if (Empty(r)) continue;
        if (!any) {
            box = r;
            any = true;
            continue;
        }
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

std::vector<RECT> ScreenRects(const std::vector<RECT>& outputs) {
    const RECT box = BoundingBox(outputs);
    std::vector<RECT> rects;
    rects.reserve(outputs.size());
    // Empty rectangles are shifted too, so result i still belongs to outputs[i].
    for (const RECT& r : outputs)
        rects.push_back(
            RECT{r.left - box.left, r.top - box.top, r.right - box.left, r.bottom - box.top});
    return rects;
}

bool OutputPart::ToSurface(const RECT& windowArea, RECT& surfaceArea) const {
    // With offset.x 1920 and a surface 1920 wide, window columns 1900 to 2000 give left max(-20,
    // 0) = 0 and right min(80, 1920) = 80. An area wholly off the surface comes out inverted,
    // which the last test turns into false.
    surfaceArea.left = std::max<LONG>(windowArea.left - offset.x, 0);
    surfaceArea.top = std::max<LONG>(windowArea.top - offset.y, 0);
    surfaceArea.right = std::min<LONG>(windowArea.right - offset.x, size.cx);
    surfaceArea.bottom = std::min<LONG>(windowArea.bottom - offset.y, size.cy);
    return surfaceArea.left < surfaceArea.right && surfaceArea.top < surfaceArea.bottom;
}

RECT OutputPart::WindowInSurface(SIZE windowSize) const {
    RECT inside{};
    if (!ToSurface(RECT{0, 0, windowSize.cx, windowSize.cy}, inside)) return RECT{};
    return inside;
}

OutputPart PartFor(const RECT& windowOnScreen, const RECT& outputOnScreen, SIZE surfaceSize) {
    OutputPart part;
    part.offset =
        POINT{outputOnScreen.left - windowOnScreen.left, outputOnScreen.top - windowOnScreen.top};
    part.size = surfaceSize;
    return part;
}

}  // namespace platform::wayland
