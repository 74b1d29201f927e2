#include "backend/headless/ScreenSetting.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kMaxSide = 16384;

// Reads a decimal number up to the next 'x' (or the end); advances past the 'x'.
std::optional<int> TakeNumber(std::string_view& text, bool last) {
    const std::size_t end = last ? text.size() : text.find('x');
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    int value = 0;
    const auto [next, error] = std::from_chars(text.data(), text.data() + end, value);
    if (error != std::errc() || next != text.data() + end) return std::nullopt;
    text.remove_prefix(last ? end : end + 1);
    return value;
}

}  // namespace

std::optional<ScreenInfo> ParseScreenSetting(std::string_view text) {
    const std::optional<int> width = TakeNumber(text, false);
    const std::optional<int> height = width ? TakeNumber(text, false) : std::nullopt;
    const std::optional<int> bits = height ? TakeNumber(text, true) : std::nullopt;
    if (!bits) return std::nullopt;
    if (*width < 1 || *width > kMaxSide || *height < 1 || *height > kMaxSide) return std::nullopt;
    if (*bits != 8 && *bits != 16 && *bits != 24 && *bits != 32) return std::nullopt;
    ScreenInfo screen;
    screen.width = *width;
    screen.height = *height;
    screen.bitsPerPixel = *bits;
    return screen;
}

ScreenInfo ScreenFromEnvironment() {
    const char* text = std::getenv("NIMBOLUX_SCREEN");
    if (!text || !*text) return ScreenInfo{};
    if (std::optional<ScreenInfo> screen = ParseScreenSetting(text)) return *screen;
    std::fprintf(
        stderr,
        "nimbolux: NIMBOLUX_SCREEN=\"%s\" is not WIDTHxHEIGHTxBITS (sides 1 to %d, bits 8, "
        "16, 24 or 32); using 1024x768x32\n",
        text, kMaxSide);
    return ScreenInfo{};
}

}  // namespace platform
