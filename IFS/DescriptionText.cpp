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
