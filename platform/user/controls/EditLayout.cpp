#include "user/controls/EditLayout.h"

#include <algorithm>

#include "user/controls/ControlPaint.h"

namespace platform::user::controls {

namespace {

constexpr int kMargin = 1;

}  // namespace

EditGeometry EditGeometry::Of(HWND hwnd) {
    EditGeometry g;
    GetClientRect(hwnd, &g.client);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    g.bordered = (style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE);
    g.inner = g.client;
    if (g.bordered) InflateRect(&g.inner, -2, -2);
    g.text = g.inner;
    if (style & WS_VSCROLL) {
        const LONG width = std::min<LONG>(GetSystemMetrics(SM_CXVSCROLL),
                                          std::max<LONG>(0, (g.inner.right - g.inner.left) / 2));
        const LONG middle = g.inner.top + (g.inner.bottom - g.inner.top) / 2;
        g.up = RECT{g.inner.right - width, g.inner.top, g.inner.right, middle};
        g.down = RECT{g.inner.right - width, middle, g.inner.right, g.inner.bottom};
        g.text.right -= width;
    }
    g.text.left += kMargin;
    g.text.right -= kMargin;
    if (g.text.right < g.text.left) g.text.right = g.text.left;
    return g;
}

SpinPart EditGeometry::SpinAt(POINT point) const {
    if (PtInRect(&up, point)) return SpinPart::Up;
    if (PtInRect(&down, point)) return SpinPart::Down;
    return SpinPart::None;
}

std::array<int, 256> CharWidths::MakeUnknown() {
    std::array<int, 256> unknown;
    unknown.fill(-1);
    return unknown;
}

void CharWidths::UseFont(HFONT newFont) {
    if (newFont == font) return;
    font = newFont;
    widths = MakeUnknown();
}

int CharWidths::Of(HDC dc, unsigned char c) {
    int& width = widths[c];
    if (width < 0) {
        const char one = static_cast<char>(c);
        width = dc ? TextWidth(dc, &one, 1) : 6;
    }
    return width;
}

int CharWidths::Span(HDC dc, const std::string& text, std::size_t from, std::size_t to, int limit) {
    int sum = 0;
    to = std::min(to, text.size());
    for (std::size_t i = from; i < to && sum <= limit; ++i)
        sum += Of(dc, static_cast<unsigned char>(text[i]));
    return sum;
}

MeasuringDC::MeasuringDC(HWND hwnd, HFONT font) : hwnd(hwnd), dc(GetDC(hwnd)) {
    if (dc && font) previous = SelectObject(dc, font);
}

MeasuringDC::~MeasuringDC() {
    if (!dc) return;
    if (previous) SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
}

}  // namespace platform::user::controls
