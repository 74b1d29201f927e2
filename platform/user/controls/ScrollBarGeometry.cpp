#include "user/controls/ScrollBarGeometry.h"

#include <algorithm>

namespace platform::user::controls {

ScrollBarGeometry ScrollBarGeometry::Of(const RECT& client, bool vertical, int minPos, int maxPos,
                                        int pos) {
    ScrollBarGeometry g;
    g.vertical = vertical;
    g.length = vertical ? client.bottom - client.top : client.right - client.left;
    g.thickness = vertical ? client.right - client.left : client.bottom - client.top;
    g.arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), g.length / 2);
    const int trough = g.length - 2 * g.arrow;
    const int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    g.thumb = trough >= thumb && maxPos > minPos ? thumb : 0;
    g.thumbStart = g.arrow;
    if (g.thumb > 0) {
        const long long span = static_cast<long long>(maxPos) - minPos;
        g.thumbStart = g.arrow + static_cast<int>((static_cast<long long>(pos) - minPos) *
                                                  (trough - g.thumb) / span);
    }
    return g;
}

ScrollPart ScrollBarGeometry::PartAt(POINT point) const {
    const int at = Along(point);
    if (at < 0 || at >= length) return ScrollPart::None;
    if (at < arrow) return ScrollPart::LineBack;
    if (at >= length - arrow) return ScrollPart::LineForward;
    if (thumb == 0) return ScrollPart::None;
    if (at < thumbStart) return ScrollPart::PageBack;
    if (at >= thumbStart + thumb) return ScrollPart::PageForward;
    return ScrollPart::Thumb;
}

int ScrollBarGeometry::PositionAt(int thumbStartAt, int minPos, int maxPos) const {
    const int travel = length - 2 * arrow - thumb;
    if (thumb == 0 || travel <= 0) return minPos;
    const int offset = std::clamp(thumbStartAt - arrow, 0, travel);
    const long long span = static_cast<long long>(maxPos) - minPos;
    // Rounded to the nearest position, so that every position can be reached by dragging.
    return minPos + static_cast<int>((offset * span + travel / 2) / travel);
}

RECT ScrollBarGeometry::Rect(int from, int to) const {
    return vertical ? RECT{0, from, thickness, to} : RECT{from, 0, to, thickness};
}

RECT ScrollBarGeometry::PartRect(ScrollPart part) const {
    switch (part) {
        case ScrollPart::LineBack:
            return Rect(0, arrow);
        case ScrollPart::LineForward:
            return Rect(length - arrow, length);
        case ScrollPart::PageBack:
            return Rect(arrow, thumbStart);
        case ScrollPart::PageForward:
            return Rect(thumbStart + thumb, length - arrow);
        case ScrollPart::Thumb:
            return Rect(thumbStart, thumbStart + thumb);
        default:
            return RECT{};
    }
}

}  // namespace platform::user::controls
