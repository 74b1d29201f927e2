// DrawTextA's layout, apart from any device: mnemonic prefixes ("&x" underlines x, "&&" is
// "&"), line breaks, word wrapping at a width, tab expansion. Each line keeps its characters'
// advances, so drawing it places every character exactly where the layout measured it.
#ifndef NIMBOLUX_PLATFORM_GDI_TEXT_TEXTLAYOUT_H
#define NIMBOLUX_PLATFORM_GDI_TEXT_TEXTLAYOUT_H

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LaidLine {
    std::string text;           // what is drawn (prefixes taken out, tabs as spaces)
    std::vector<INT> advances;  // one per character of `text`
    int width = 0;
    int underlined = -1;  // the character with the mnemonic underline, or -1
};

struct LayoutFont {
    std::function<int(unsigned char)> advance;
    int averageWidth = 0;  // tab stops are every 8 average characters
};

// `format` is DrawTextA's; `width` the rectangle's, for DT_WORDBREAK.
std::vector<LaidLine> LayOutText(std::string_view text, UINT format, int width,
                                 const LayoutFont& font);

}  // namespace platform

#endif
