#include "user/dialog/MessageBoxLayout.h"

#include <algorithm>

namespace platform::dialog {

std::vector<MessageBoxButton> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        default:
            return {{IDOK, "OK"}};
    }
}

int MessageBoxCancelId(UINT type) {
    for (const MessageBoxButton& button : MessageBoxButtons(type))
        if (button.id == IDCANCEL) return IDCANCEL;
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

// Margins and gaps in dialog units, turned into pixels with the base units:
// x' = x * baseWidth / 4, y' = y * baseHeight / 8.
MessageBoxLayout LayOutMessageBox(std::string_view text, std::size_t buttonCount, bool icon,
                                  SIZE baseUnits, SIZE screen, SIZE frame,
                                  const TextMeasure& measure) {
    auto dx = [&](int units) { return static_cast<LONG>(units * baseUnits.cx / 4); };
    auto dy = [&](int units) { return static_cast<LONG>(units * baseUnits.cy / 8); };
    const LONG margin = dx(7), marginY = dy(7), gap = dx(4);
    const SIZE button{dx(50), dy(14)};
    const LONG iconSize = icon ? 32 : 0;
    const LONG iconGap = icon ? dx(8) : 0;
    const LONG buttonsWidth =
        static_cast<LONG>(buttonCount) * button.cx + static_cast<LONG>(buttonCount - 1) * gap;

    // The widest the text may be: what fits on the screen beside the icon.
    const LONG maxClientWidth = std::max<LONG>(screen.cx - frame.cx, buttonsWidth + 2 * margin);
    const LONG maxClientHeight = std::max<LONG>(screen.cy - frame.cy, 3 * marginY + button.cy);
    const LONG maxText = std::max<LONG>(1, maxClientWidth - 2 * margin - iconSize - iconGap);
    SIZE textSize = measure(text, static_cast<int>(std::min<LONG>(maxText, screen.cx * 5 / 8)));
    textSize.cx = std::min(textSize.cx, maxText);

    MessageBoxLayout layout;
    const LONG contentHeight = std::max(iconSize, textSize.cy);
    layout.client.cx =
        std::max(2 * margin + iconSize + iconGap + textSize.cx, 2 * margin + buttonsWidth);
    layout.client.cy =
        std::min(marginY + contentHeight + marginY + button.cy + marginY, maxClientHeight);
    const LONG contentBottom = layout.client.cy - 2 * marginY - button.cy;
    if (icon) layout.icon = RECT{margin, marginY, margin + iconSize, marginY + iconSize};
    // A text shorter than the icon is centred beside it.
    const LONG textTop = marginY + std::max<LONG>(0, (iconSize - textSize.cy) / 2);
    const LONG textLeft = margin + iconSize + iconGap;
    layout.text = RECT{textLeft, textTop, textLeft + textSize.cx,
                       std::min(textTop + textSize.cy, contentBottom)};
    LONG x = (layout.client.cx - buttonsWidth) / 2;
    const LONG y = layout.client.cy - marginY - button.cy;
    for (std::size_t i = 0; i < buttonCount; ++i, x += button.cx + gap)
        layout.buttons.push_back(RECT{x, y, x + button.cx, y + button.cy});
    return layout;
}

}  // namespace platform::dialog
