#include "user/dialog/MessageText.h"

#include <algorithm>

namespace platform::dialog {

// FIXME: measure with the control's font (DrawTextA with DT_CALCRECT | DT_WORDBREAK) once GDI
// text exists; until then every character is one average character wide.
SIZE MeasureMessageText(HWND, std::string_view text, int maxWidth, SIZE baseUnits) {
    const LONG perLine = std::max<LONG>(1, maxWidth / std::max<LONG>(1, baseUnits.cx));
    LONG widest = 0;
    LONG lines = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto length = static_cast<LONG>(line.size());
        widest = std::max(widest, std::min(length, perLine));
        lines += std::max<LONG>(1, (length + perLine - 1) / perLine);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return SIZE{widest * baseUnits.cx, lines * baseUnits.cy};
}

}  // namespace platform::dialog
