// Where the edit's text stands (scrolling to the caret, positions and characters under the
// mouse) and how the edit is drawn.
#include <algorithm>

#include "user/controls/ControlPaint.h"
#include "user/controls/EditControl.h"

namespace platform::user::controls {

void EditControl::ScrollToCaret() {
    if (!AutoScrolls()) {
        first = 0;
        return;
    }
    const EditGeometry g = EditGeometry::Of(hwnd);
    const int width = std::max<int>(1, g.text.right - g.text.left);
    MeasuringDC measuring(hwnd, font);
    HDC dc = measuring.Get();
    first = std::min(first, text.size());
    if (caret < first) {
        first = caret;
        for (int used = 0; first > 0;) {
            used += widths.Of(dc, static_cast<unsigned char>(text[first - 1]));
            if (used > width / 3) break;
            --first;
        }
    } else if (widths.Span(dc, text, first, caret, width) >= width) {
        first = caret;
        for (int used = 0; first > 0;) {
            used += widths.Of(dc, static_cast<unsigned char>(text[first - 1]));
            if (used >= width * 2 / 3) break;
            --first;
        }
    }
    int shown = widths.Span(dc, text, first, text.size(), width);
    while (first > 0 && first <= caret) {
        int previous = widths.Of(dc, static_cast<unsigned char>(text[first - 1]));
        if (shown + previous >= width) break;
        shown += previous;
        --first;
    }
}

std::size_t EditControl::CharAt(LONG x) {
    const EditGeometry g = EditGeometry::Of(hwnd);
    MeasuringDC dc(hwnd, font);
    int left = g.text.left;
    std::size_t i = first;
    for (; i < text.size(); ++i) {
        int w = widths.Of(dc.Get(), static_cast<unsigned char>(text[i]));
        if (x < left + w / 2) break;
        left += w;
        if (left > g.text.right + 2 * w) break;
    }
    return i;
}

LRESULT EditControl::PositionOf(std::size_t index) {
    if (index > text.size()) return -1;
    const EditGeometry g = EditGeometry::Of(hwnd);
    MeasuringDC dc(hwnd, font);
    int x = g.text.left;
    if (index >= first)
        x += widths.Span(dc.Get(), text, first, index);
    else
        x -= widths.Span(dc.Get(), text, index, first);
    return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(x)),
                       static_cast<WORD>(static_cast<SHORT>(TextTop(dc.Get(), g))));
}

int EditControl::TextTop(HDC dc, const EditGeometry& g) {
    const int height = LineHeight(dc);
    return g.text.top + std::max<int>(0, (g.text.bottom - g.text.top - height) / 2);
}

void EditControl::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (!dc) return;
    {
        FontScope scope(dc, font);
        PaintIn(dc);
    }
    EndPaint(hwnd, &paint);
}

void EditControl::PaintIn(HDC dc) {
    const EditGeometry g = EditGeometry::Of(hwnd);
    const bool greyed = !Enabled() || ReadOnly();
    const Colours colours =
        greyed ? ControlColours(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE)
               : ControlColours(hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW);
    HBRUSH brush = colours.brush;
    const COLORREF textColour = Enabled() ? colours.text : GetSysColor(COLOR_GRAYTEXT);
    RECT inner = g.inner;
    FillRect(dc, &inner, brush);
    const int top = TextTop(dc, g);
    const int lineHeight = LineHeight(dc);
    const bool showSelection = (HasFocus() || (Style() & ES_NOHIDESEL)) && SelStart() != SelEnd();
    int x = g.text.left;
    std::size_t i = std::min(first, text.size());
    while (i < text.size() && x < g.text.right) {
        const bool selected = showSelection && i >= SelStart() && i < SelEnd();
        std::size_t runEnd = i;
        int runWidth = 0;
        while (runEnd < text.size() && x + runWidth < g.text.right &&
               (showSelection && runEnd >= SelStart() && runEnd < SelEnd()) == selected) {
            runWidth += widths.Of(dc, static_cast<unsigned char>(text[runEnd]));
            ++runEnd;
        }
        const std::string run = text.substr(i, runEnd - i);
        if (selected) {
            FillSolid(dc, RECT{x, top, x + runWidth, top + lineHeight},
                      GetSysColor(COLOR_HIGHLIGHT));
            DrawRun(dc, x, top, run.data(), static_cast<int>(run.size()),
                    GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            DrawRun(dc, x, top, run.data(), static_cast<int>(run.size()), textColour);
        }
        x += runWidth;
        i = runEnd;
    }
    // The border and the arrows go over what a character left past the text area.
    RECT overhang{g.text.right, g.inner.top, g.inner.right, g.inner.bottom};
    FillRect(dc, &overhang, brush);
    if (HasFocus() && caretOn && caret >= first) {
        const int caretX = g.text.left + widths.Span(dc, text, first, caret, g.text.right);
        if (caretX <= g.text.right)
            FillSolid(dc, RECT{caretX, top, caretX + 1, top + lineHeight}, textColour);
    }
    if (g.bordered) {
        RECT frame = g.client;
        SunkenEdge(dc, frame);
    }
    if (!IsRectEmpty(&g.up)) {
        DrawArrowButton(dc, g.up, Arrow::Up, spin == SpinPart::Up && spinOver, Enabled());
        DrawArrowButton(dc, g.down, Arrow::Down, spin == SpinPart::Down && spinOver, Enabled());
    }
}

}  // namespace platform::user::controls
