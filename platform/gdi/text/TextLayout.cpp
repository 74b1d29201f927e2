#include "gdi/text/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

struct Char {
    char value;
    bool underlined;
};

// Takes the mnemonic prefixes out of one paragraph.
std::vector<Char> Unprefix(std::string_view text, UINT format) {
    std::vector<Char> out;
    out.reserve(text.size());
    const bool prefixes = !(format & DT_NOPREFIX);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (prefixes && text[i] == '&') {
            if (i + 1 == text.size()) break;  // a lone "&" at the end shows nothing
            ++i;
            out.push_back(Char{text[i], text[i] != '&' && !(format & DT_HIDEPREFIX)});
            continue;
        }
        out.push_back(Char{text[i], false});
    }
    return out;
}

class LineBuilder {
public:
    LineBuilder(UINT format, const LayoutFont& font) : format(format), font(font) {}

    int AdvanceAt(char c, int x) const {
        if (c == '\t' && (format & DT_EXPANDTABS)) {
            const int stop = std::max(1, 8 * font.averageWidth);
            return (x / stop + 1) * stop - x;
        }
        return font.advance(static_cast<unsigned char>(c));
    }

    // The line of chars [begin, end), trailing blanks left out when `trim`.
    LaidLine Make(const std::vector<Char>& chars, std::size_t begin, std::size_t end,
                  bool trim) const {
        if (trim)
            while (end > begin && chars[end - 1].value == ' ') --end;
        LaidLine line;
        for (std::size_t i = begin; i < end; ++i) {
            const char c = chars[i].value;
            const int advance = AdvanceAt(c, line.width);
            if (chars[i].underlined && line.underlined < 0)
                line.underlined = static_cast<int>(line.text.size());
            line.text.push_back(c == '\t' && (format & DT_EXPANDTABS) ? ' ' : c);
            line.advances.push_back(advance);
            line.width += advance;
        }
        return line;
    }

    // Greedy wrapping: a line ends at the last blank that keeps it within `width`; a word wider
    // than the whole line is broken between characters, so that nothing runs past the edge.
    void Wrap(const std::vector<Char>& chars, int width, std::vector<LaidLine>& out) const {
        std::size_t start = 0;
        while (start < chars.size()) {
            int x = 0;
            std::size_t i = start;
            std::size_t lastBreak = start;  // a blank after some of the line's words
            bool sawBreak = false;
            bool sawWord = false;
            while (i < chars.size()) {
                const char c = chars[i].value;
                const int advance = AdvanceAt(c, x);
                if (c == ' ') {
                    if (sawWord) {
                        lastBreak = i;
                        sawBreak = true;
                    }
                } else if (x + advance > width && i > start) {
                    break;
                } else {
                    sawWord = true;
                }
                x += advance;
                ++i;
            }
            const std::size_t end = i < chars.size() && sawBreak ? lastBreak : i;
            out.push_back(Make(chars, start, end, true));
            // The blanks at a break go with it.
            start = end;
            while (start < chars.size() && chars[start].value == ' ') ++start;
        }
    }

private:
    const UINT format;
    const LayoutFont& font;
};

}  // namespace

std::vector<LaidLine> LayOutText(std::string_view text, UINT format, int width,
                                 const LayoutFont& font) {
    std::vector<LaidLine> lines;
    if (text.empty()) return lines;
    const LineBuilder builder(format, font);
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wrap = !single && (format & DT_WORDBREAK) != 0;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = single ? text.size() : text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        const std::vector<Char> chars = Unprefix(text.substr(begin, end - begin), format);
        if (wrap && !chars.empty())
            builder.Wrap(chars, width, lines);
        else
            lines.push_back(builder.Make(chars, 0, chars.size(), false));
        if (end == text.size()) break;
        // "\r\n" is one break, as are "\r" and "\n" alone.
        begin = end + 1;
        if (text[end] == '\r' && begin < text.size() && text[begin] == '\n') ++begin;
    }
    return lines;
}

}  // namespace platform
