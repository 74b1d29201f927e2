// The classic three-dimensional look: DrawEdge's raised and sunken borders in the system
// colours, frames, inverted rectangles and the system colour brushes. Built on the GDI calls.
#include <windows.h>

#include <array>
#include <mutex>

#include "gdi/SurfaceDC.h"

namespace {

constexpr int kSystemColours = COLOR_INFOBK + 1;

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int colour) {
    const RECT area{left, top, right, bottom};
    FillRect(dc, &area, GetSysColorBrush(colour));
}

// One ring of an edge, one pixel wide, inside `r`: the top and left sides in `light`, the
// bottom and right in `dark`, which also takes the top-right and bottom-left corners.
void Ring(HDC dc, const RECT& r, UINT sides, int light, int dark) {
    if (sides & BF_TOP) Fill(dc, r.left, r.top, r.right - 1, r.top + 1, light);
    if (sides & BF_LEFT) Fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, light);
    if (sides & BF_BOTTOM) Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
    if (sides & BF_RIGHT) Fill(dc, r.right - 1, r.top, r.right, r.bottom, dark);
}

void Shrink(RECT& r, UINT sides) {
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
}

}  // namespace

HBRUSH WINAPI GetSysColorBrush(int index) {
    static std::array<HBRUSH, kSystemColours> brushes{};
    static std::once_flag made;
    std::call_once(made, [] {
        for (int i = 0; i < kSystemColours; ++i)
            brushes[i] = platform::CreatePermanentBrush(GetSysColor(i));
    });
    if (index < 0 || index >= kSystemColours) return nullptr;
    return brushes[index];
}

BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    if (!rect) return FALSE;
    RECT r = *rect;
    const UINT sides = flags & BF_RECT;
    const UINT outer = edge & BDR_OUTER;
    const UINT inner = edge & BDR_INNER;
    auto ring = [&](int light, int dark) {
        Ring(dc, r, sides, light, dark);
        Shrink(r, sides);
    };
    if (flags & BF_MONO) {
        if (outer) ring(COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
        if (inner) ring(COLOR_WINDOW, COLOR_WINDOW);
    } else if (flags & BF_FLAT) {
        if (outer) ring(COLOR_3DSHADOW, COLOR_3DSHADOW);
        if (inner) ring(COLOR_3DFACE, COLOR_3DFACE);
    } else {
        // A raised edge is lit from the top left; a sunken one is the same rings turned over.
        if (outer == BDR_RAISEDOUTER)
            ring(COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        else if (outer == BDR_SUNKENOUTER)
            ring(COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
        if (inner == BDR_RAISEDINNER)
            ring(COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        else if (inner == BDR_SUNKENINNER)
            ring(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    if ((flags & BF_MIDDLE) && r.left < r.right && r.top < r.bottom)
        FillRect(dc, &r, GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
    const RECT& r = *rect;
    const RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                          {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    int ok = 1;
    for (const RECT& edge : edges)
        if (edge.left < edge.right && edge.top < edge.bottom && !FillRect(dc, &edge, brush)) ok = 0;
    return ok;
}

BOOL WINAPI InvertRect(HDC dc, const RECT* rect) {
    if (!rect) return FALSE;
    return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                  DSTINVERT);
}
