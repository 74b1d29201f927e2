#include "user/controls/ControlPaint.h"

#include "user/controls/ControlColour.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace platform::user::controls {

HBRUSH SystemBrush(int colourIndex) {
    static std::array<HBRUSH, COLOR_INFOBK + 1> brushes{};
    static std::mutex lock;
    if (colourIndex < 0 || colourIndex > COLOR_INFOBK) colourIndex = COLOR_BTNFACE;
    std::lock_guard<std::mutex> hold(lock);
    HBRUSH& brush = brushes[static_cast<std::size_t>(colourIndex)];
    if (!brush) brush = CreateSolidBrush(GetSysColor(colourIndex));
    return brush;
}

void FillSolid(HDC dc, const RECT& area, COLORREF colour) {
    if (area.right <= area.left || area.bottom <= area.top) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& area, COLORREF topLeft, COLORREF bottomRight) {
    if (area.right <= area.left || area.bottom <= area.top) return;
    FillSolid(dc, RECT{area.left, area.top, area.right - 1, area.top + 1}, topLeft);
    FillSolid(dc, RECT{area.left, area.top, area.left + 1, area.bottom - 1}, topLeft);
    FillSolid(dc, RECT{area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
    FillSolid(dc, RECT{area.right - 1, area.top, area.right, area.bottom}, bottomRight);
}

void RaisedEdge(HDC dc, RECT& area) {
    Frame(dc, area, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    InflateRect(&area, -1, -1);
    Frame(dc, area, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    InflateRect(&area, -1, -1);
}

void SunkenEdge(HDC dc, RECT& area) {
    Frame(dc, area, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&area, -1, -1);
    Frame(dc, area, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    InflateRect(&area, -1, -1);
}

void PushedEdge(HDC dc, RECT& area) {
    COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    Frame(dc, area, dark, dark);
    InflateRect(&area, -1, -1);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Frame(dc, area, shadow, shadow);
    InflateRect(&area, -1, -1);
}

void DottedFrame(HDC dc, const RECT& area, COLORREF colour) {
    for (LONG x = area.left; x < area.right; x += 2) {
        SetPixelV(dc, x, area.top, colour);
        SetPixelV(dc, x, area.bottom - 1, colour);
    }
    for (LONG y = area.top; y < area.bottom; y += 2) {
        SetPixelV(dc, area.left, y, colour);
        SetPixelV(dc, area.right - 1, y, colour);
    }
}

// Rows of 1, 3, 5, ... pixels from the tip; the triangle is as large as the area allows, up to
// 4 rows, with a pixel to spare along it.
void DrawArrow(HDC dc, const RECT& area, Arrow direction, COLORREF colour) {
    const bool vertical = direction == Arrow::Up || direction == Arrow::Down;
    const int along = vertical ? area.bottom - area.top : area.right - area.left;
    const int across = vertical ? area.right - area.left : area.bottom - area.top;
    const int rows = std::clamp(std::min(along - 1, across / 2), 1, 4);
    const int centreAcross =
        vertical ? (area.left + area.right - 1) / 2 : (area.top + area.bottom - 1) / 2;
    const int startAlong = (vertical ? area.top : area.left) + (along - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        const bool towardsStart = direction == Arrow::Up || direction == Arrow::Left;
        const int row = towardsStart ? startAlong + i : startAlong + rows - 1 - i;
        RECT line = vertical ? RECT{centreAcross - i, row, centreAcross + i + 1, row + 1}
                             : RECT{row, centreAcross - i, row + 1, centreAcross + i + 1};
        FillSolid(dc, line, colour);
    }
}

void DrawArrowButton(HDC dc, RECT area, Arrow direction, bool pressed, bool enabled) {
    if (pressed) {
        COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        Frame(dc, area, shadow, shadow);
        InflateRect(&area, -1, -1);
    } else {
        RaisedEdge(dc, area);
    }
    FillSolid(dc, area, GetSysColor(COLOR_BTNFACE));
    if (pressed) OffsetRect(&area, 1, 1);
    if (!enabled) {
        RECT shade = area;
        OffsetRect(&shade, 1, 1);
        DrawArrow(dc, shade, direction, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    DrawArrow(dc, area, direction, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

Colours ControlColours(HWND control, HDC dc, UINT message, int textIndex, int backgroundIndex) {
    SetTextColor(dc, GetSysColor(textIndex));
    SetBkColor(dc, GetSysColor(backgroundIndex));
    const int kind = static_cast<int>(message - WM_CTLCOLORMSGBOX);
    HBRUSH brush = ControlColours(control, dc, kind);
    if (brush && GetObjectType(brush) == OBJ_BRUSH) return Colours{brush, GetTextColor(dc)};
    SetTextColor(dc, GetSysColor(textIndex));
    SetBkColor(dc, GetSysColor(backgroundIndex));
    return Colours{SystemBrush(backgroundIndex), GetSysColor(textIndex)};
}

FontScope::FontScope(HDC dc, HFONT font) : dc(dc) {
    if (font) previous = SelectObject(dc, font);
}

FontScope::~FontScope() {
    if (previous) SelectObject(dc, previous);
}

WindowText::WindowText(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    int got = GetWindowTextA(hwnd, buffer.data(), length + 1);
    text.assign(buffer.data(), static_cast<std::size_t>(std::max(got, 0)));
}

int TextWidth(HDC dc, const char* text, int count) {
    SIZE size{};
    if (count <= 0 || !GetTextExtentPoint32A(dc, text, count, &size)) return 0;
    return size.cx;
}

int LineHeight(HDC dc) {
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(dc, &metrics)) return 13;
    return metrics.tmHeight;
}

void DrawRun(HDC dc, int x, int y, const char* text, int count, COLORREF colour) {
    if (count <= 0) return;
    SetTextColor(dc, colour);
    int mode = SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, x, y, text, count);
    SetBkMode(dc, mode);
}

namespace {

UINT DrawTextFormat(LabelFormat format) {
    UINT flags = format.align == Align::Centre  ? DT_CENTER
                 : format.align == Align::Right ? DT_RIGHT
                                                : DT_LEFT;
    flags |= format.singleLine ? DT_SINGLELINE : DT_WORDBREAK;
    if (format.singleLine && format.centreVertically) flags |= DT_VCENTER;
    if (!format.prefix) flags |= DT_NOPREFIX;
    return flags;
}

}  // namespace

void DrawLabel(HDC dc, RECT area, const char* text, LabelFormat format, COLORREF colour) {
    SetTextColor(dc, colour);
    int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &area, DrawTextFormat(format));
    SetBkMode(dc, mode);
}

SIZE LabelSize(HDC dc, const char* text) {
    RECT area{0, 0, 0, 0};
    DrawTextA(dc, text, -1, &area, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

}  // namespace platform::user::controls
