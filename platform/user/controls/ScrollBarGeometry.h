// The parts of a scroll bar along its length: two arrows, the trough on either side of the
// thumb, and the thumb, whose place stands for the position within the range.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_SCROLLBARGEOMETRY_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_SCROLLBARGEOMETRY_H

#include <windows.h>

namespace platform::user::controls {

enum class ScrollPart { None, LineBack, PageBack, Thumb, PageForward, LineForward };

struct ScrollBarGeometry {
    bool vertical = false;
    int length = 0;     // along the bar
    int thickness = 0;  // across it
    int arrow = 0;      // the length of each arrow button
    int thumb = 0;      // the thumb's length; 0 when there is no room for it
    int thumbStart = 0;

    static ScrollBarGeometry Of(const RECT& client, bool vertical, int minPos, int maxPos, int pos);
    ScrollPart PartAt(POINT point) const;
    int Along(POINT point) const { return vertical ? point.y : point.x; }
    // The position whose thumb starts at `thumbStartAt` along the bar.
    int PositionAt(int thumbStartAt, int minPos, int maxPos) const;
    RECT Rect(int from, int to) const;  // a stretch along the bar, across all of it
    RECT PartRect(ScrollPart part) const;
};

}  // namespace platform::user::controls

#endif
