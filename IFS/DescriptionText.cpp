#include "IFS/DescriptionText.h"

#include <charconv>

#include "foundation/String.h"

void WriteGeneral(std::ostream& out, double v, int precision) {
    char buffer[64];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, precision);
    out.write(buffer, result.ptr - buffer);
}

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string QuotedText(std::string_view text) {
    constexpr std::size_t kMostQuoted = 32;
    static const char hex[] = "0123456789abcdef";
    std::string quoted;
    for (std::size_t i = 0; i < text.size() && i < kMostQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            quoted.push_back(static_cast<char>(c));
        } else {
            quoted += "\\x";
            quoted.push_back(hex[c >> 4]);
            quoted.push_back(hex[c & 15]);
        }
    }
    if (text.size() > kMostQuoted) quoted += "...";
    return quoted;
}

std::string QuotedWord(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsWhiteSpace(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < text.size() && !IsWhiteSpace(text[end])) ++end;
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) of "literal" + temporary.
    std::string quoted = "'";
    quoted.append(QuotedText(text.substr(begin, end - begin))).append("'");
    return quoted;
}
