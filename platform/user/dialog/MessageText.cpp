#include "user/dialog/MessageText.h"

#include <algorithm>
#include <string>

namespace platform::dialog {

namespace {

// Without a DC to measure with, every character counts as one average character.
SIZE EstimateMessageText(std::string_view text, int maxWidth, SIZE baseUnits) {
    const LONG perLine = std::max<LONG>(1, maxWidth / std::max<LONG>(1, baseUnits.cx));
    LONG widest = 0;
    LONG lines = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto length = static_cast<LONG>(line.size());
        widest = std::max(widest, std::min(length, perLine));
        lines += std::max<LONG>(1, (length + perLine - 1) / perLine);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return SIZE{widest * baseUnits.cx, lines * baseUnits.cy};
}

}  // namespace

// Measured as the static control draws it: DrawTextA with word breaks and no prefixes.
SIZE MeasureMessageText(HWND control, std::string_view text, int maxWidth, SIZE baseUnits) {
    HDC dc = GetDC(control);
    if (!dc) return EstimateMessageText(text, maxWidth, baseUnits);
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    const std::string copy(text);
    RECT area{0, 0, std::max(1, maxWidth), 0};
    const int height = DrawTextA(dc, copy.c_str(), static_cast<int>(copy.size()), &area,
                                 DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (previous) SelectObject(dc, previous);
    ReleaseDC(control, dc);
    if (height <= 0) return EstimateMessageText(text, maxWidth, baseUnits);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

}  // namespace platform::dialog
