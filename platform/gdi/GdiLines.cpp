// Lines and shapes: MoveToEx/LineTo/Polyline in the selected pen, Rectangle in the pen and the
// brush, PatBlt with the brush. Lines are Bresenham's, leaving out their end point as GDI
// does, so a closed path covers each of its pixels once. Styled pens (dashes, dots) are one
// pixel wide, their gaps painted in the background colour in OPAQUE mode.
#include "gdi/GdiState.h"
#include "gdi/PixelOps.h"
#include "kernel/LastError.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

struct PenInk {
    bool visible = false;
    std::uint32_t pixel = 0;
    bool hasGap = false;  // OPAQUE mode: the gaps of a styled pen in the background colour
    std::uint32_t gapPixel = 0;
    int width = 1;
    int on = 0;  // a styled pen: pixels drawn, then `off` skipped
    int off = 0;
};

PenInk InkOf(DeviceContext& context) {
    PenInk ink;
    const Pen* pen = context.pen.get();
    if (!pen || pen->style == PS_NULL || !context.ToPixel(pen->colour, ink.pixel)) return ink;
    ink.visible = true;
    ink.width = std::max(1, pen->width);
    if (ink.width == 1 && pen->style == PS_DASH) {
        ink.on = 18;
        ink.off = 6;
    } else if (ink.width == 1 && pen->style == PS_DOT) {
        ink.on = 3;
        ink.off = 3;
    }
    ink.hasGap = ink.on > 0 && context.backMode == OPAQUE &&
                 context.ToPixel(context.backColour, ink.gapPixel);
    return ink;
}

void Dab(DeviceContext& context, int x, int y, const PenInk& ink, std::uint32_t pixel) {
    if (ink.width == 1) {
        if (context.Inside(x, y)) context.StorePixel(x, y, pixel);
        return;
    }
    const int half = ink.width / 2;
    context.Fill(RECT{x - half, y - half, x - half + ink.width, y - half + ink.width}, pixel);
}

// From (x0, y0) up to, not including, (x1, y1).
void Line(DeviceContext& context, int x0, int y0, int x1, int y1, const PenInk& ink) {
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // A line far outside any surface would take billions of steps: such lines are cut short
    // at a length no surface reaches, which changes none of the pixels a surface can show.
    long long steps = std::min<long long>(std::max(dx, -dy), 1LL << 17);
    long long error = dx + dy;
    int x = x0, y = y0;
    for (long long i = 0; i < steps; ++i) {
        const int phase = ink.on > 0 ? static_cast<int>(i % (ink.on + ink.off)) : 0;
        if (phase < ink.on || ink.on == 0)
            Dab(context, x, y, ink, ink.pixel);
        else if (ink.hasGap)
            Dab(context, x, y, ink, ink.gapPixel);
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

template <class Body>
BOOL WithDC(HDC dc, Body body) {
    return Guarded(FALSE, [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return FailWith(ERROR_INVALID_HANDLE, FALSE);
        return body(*context);
    });
}

}  // namespace

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return WithDC(dc, [&](DeviceContext& context) {
        if (previous) *previous = context.penPosition;
        context.penPosition = POINT{x, y};
        return TRUE;
    });
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
    return WithDC(dc, [&](DeviceContext& context) {
        const PenInk ink = InkOf(context);
        if (ink.visible)
            Line(context, static_cast<int>(context.penPosition.x),
                 static_cast<int>(context.penPosition.y), x, y, ink);
        context.penPosition = POINT{x, y};
        return TRUE;
    });
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    if (!points || count < 2) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    return WithDC(dc, [&](DeviceContext& context) {
        const PenInk ink = InkOf(context);
        if (!ink.visible) return TRUE;
        for (int i = 1; i < count; ++i)
            Line(context, static_cast<int>(points[i - 1].x), static_cast<int>(points[i - 1].y),
                 static_cast<int>(points[i].x), static_cast<int>(points[i].y), ink);
        return TRUE;
    });
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return WithDC(dc, [&](DeviceContext& context) {
        const PenInk ink = InkOf(context);
        const Brush* brush = context.brush.get();
        std::uint32_t fill = 0;
        if (brush && brush->style != BS_NULL && context.ToPixel(brush->colour, fill)) {
            // A null pen leaves the right and bottom edges to the next shape, as GDI does.
            const int inset = ink.visible ? 1 : 0;
            context.Fill(RECT{left + inset, top + inset, right - 1, bottom - 1}, fill);
        }
        if (ink.visible && right - left >= 1 && bottom - top >= 1) {
            const int r = right - 1, b = bottom - 1;
            if (r == left || b == top) {
                context.Fill(RECT{left, top, right, bottom}, ink.pixel);  // one line of pen
            } else {
                Line(context, left, top, r, top, ink);
                Line(context, r, top, r, b, ink);
                Line(context, r, b, left, b, ink);
                Line(context, left, b, left, top, ink);
            }
        }
        return TRUE;
    });
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    RECT area{x, y, x + width, y + height};
    if (width < 0) std::swap(area.left, area.right);
    if (height < 0) std::swap(area.top, area.bottom);
    return WithDC(dc, [&](DeviceContext& context) {
        std::uint32_t pixel = 0;
        const Brush* brush = context.brush.get();
        const bool hasBrush =
            brush && brush->style != BS_NULL && context.ToPixel(brush->colour, pixel);
        switch (rop) {
            case PATCOPY:
                if (hasBrush) context.Fill(area, pixel);
                return TRUE;
            case BLACKNESS:
                if (context.ToPixel(RGB(0, 0, 0), pixel)) context.Fill(area, pixel);
                return TRUE;
            case WHITENESS:
                if (context.ToPixel(RGB(255, 255, 255), pixel)) context.Fill(area, pixel);
                return TRUE;
            case DSTINVERT:
                EachPixel(context, area,
                          [&](std::uint32_t under, int, int) { return Inverted(context, under); });
                return TRUE;
            case PATINVERT:
                if (hasBrush)
                    EachPixel(context, area, [&](std::uint32_t under, int, int) {
                        return XorPixel(context, under, pixel);
                    });
                return TRUE;
            default:
                return FailWith(ERROR_INVALID_PARAMETER, FALSE);
        }
    });
}
