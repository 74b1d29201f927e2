// Where the outputs lie on our screen and which part of a window each output shows. The
// compositor places outputs in its own logical space, which may start anywhere (and below zero);
// our screen is the bounding box of them all, its top-left corner at (0, 0), as the X screen
// spans every monitor. Plain arithmetic, so that it is tested without a compositor.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_OUTPUTLAYOUT_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_OUTPUTLAYOUT_H

#include <windows.h>

#include <vector>

namespace platform::wayland {

// The smallest rectangle holding every (non-empty) rectangle; empty (all zero) for none.
RECT BoundingBox(const std::vector<RECT>& outputs);

// Each output's rectangle on our screen: its logical place less the bounding box's corner.
std::vector<RECT> ScreenRects(const std::vector<RECT>& outputs);

// How a surface covering one output reads a window: the window's pixel (x, y) shows at the
// surface's (x - offset.x, y - offset.y).
struct OutputPart {
    POINT offset{};  // the output's top-left corner in the window's pixel coordinates
    SIZE size{};     // the surface's size
    // A rectangle of the window's pixels in the surface's coordinates, clipped to the surface;
    // false when none of it shows there.
    bool ToSurface(const RECT& windowArea, RECT& surfaceArea) const;
    // The part of the surface that shows the window (of `windowSize`), in surface coordinates;
    // the rest of the surface lies outside the window and is black.
    RECT WindowInSurface(SIZE windowSize) const;
};

// The part of a window at `windowOnScreen` that an output at `outputOnScreen` (both on our
// screen) shows on a surface of `surfaceSize` pixels.
OutputPart PartFor(const RECT& windowOnScreen, const RECT& outputOnScreen, SIZE surfaceSize);

}  // namespace platform::wayland

#endif
