// Reading a whole number that is the entire text: what picture records and the tool's options
// both accept, so that a value the tool writes reads back the same in either.
#ifndef NIMBOLUX_RENDER_WHOLENUMBER_H
#define NIMBOLUX_RENDER_WHOLENUMBER_H

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace render {

// A whole number as the text holds it, with an optional "+" and nothing else around it.
inline std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [stop, problem] = std::from_chars(begin, end, value);
    if (problem != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace render

#endif
