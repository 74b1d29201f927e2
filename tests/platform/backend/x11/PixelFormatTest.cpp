// Conversion of 0x00RRGGBB pixels into X image layouts, without an X server.
// GoogleTest first: X defines None, which gtest also uses as a name.
#include <gtest/gtest.h>

#include "backend/x11/X11Connection.h"
#include "backend/x11/X11PixelFormat.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace platform::x11 {
namespace {

// Each case converts the same pixel, whose three channels differ, so swapped channels or reversed
// bytes give a different result.
TEST(X11PixelFormat, ConvertsToTheVisualsLayout) {
    constexpr std::uint32_t kPixel = 0x00FF8001;  // red FF, green 80, blue 01
    const struct {
        const char* name;
        X11PixelFormat format;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"RGB 32 LSB", X11PixelFormat(0xFF0000, 0xFF00, 0xFF, 32, true), {0x01, 0x80, 0xFF, 0x00}},
        {"RGB 32 MSB", X11PixelFormat(0xFF0000, 0xFF00, 0xFF, 32, false), {0x00, 0xFF, 0x80, 0x01}},
        {"BGR 32 LSB", X11PixelFormat(0xFF, 0xFF00, 0xFF0000, 32, true), {0xFF, 0x80, 0x01, 0x00}},
        {"RGB 24 LSB", X11PixelFormat(0xFF0000, 0xFF00, 0xFF, 24, true), {0x01, 0x80, 0xFF}},
        // 565: red 11111, green 100000, blue 00000 -> 1111 1100 0000 0000
        {"RGB 16 LSB", X11PixelFormat(0xF800, 0x07E0, 0x001F, 16, true), {0x00, 0xFC}},
        {"RGB 16 MSB", X11PixelFormat(0xF800, 0x07E0, 0x001F, 16, false), {0xFC, 0x00}},
        // 10 bits a channel: FF -> 3FF, 80 -> 202, 01 -> 004
        {"RGB 30 LSB",
         X11PixelFormat(0x3FF00000, 0xFFC00, 0x3FF, 32, true),
         {0x04, 0x08, 0xF8, 0x3F}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // This check must come before the conversion: the output buffer is sized from the expected
        // bytes, so a wider pixel would make ConvertRow write past its end.
        ASSERT_EQ(test.format.BytesPerPixel(), static_cast<int>(test.bytes.size()));
        // Two pixels show the step from one to the next: at 24 bits the second must start at byte
        // 3, with no padding between them.
        const std::uint32_t source[2] = {kPixel, kPixel};
        // No expected byte is 0xAA, so a byte that ConvertRow leaves unwritten fails the
        // comparison.
        std::vector<std::uint8_t> out(test.bytes.size() * 2, 0xAA);
        test.format.ConvertRow(source, 2, out.data());
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + test.bytes.size()),
                  test.bytes);
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + test.bytes.size(), out.end()),
                  test.bytes);
    }
}

// A pixel is a 32-bit integer in host memory, so a plain copy is right only when masks, size and
// byte order all match; each later line breaks one of them.
TEST(X11PixelFormat, OnlyOurOwnLayoutIsCopiedUnchanged) {
    const bool little = std::endian::native == std::endian::little;
    EXPECT_TRUE(X11PixelFormat(0xFF0000, 0xFF00, 0xFF, 32, little).IsIdentity());
    EXPECT_FALSE(X11PixelFormat(0xFF0000, 0xFF00, 0xFF, 32, !little).IsIdentity());
    EXPECT_FALSE(X11PixelFormat(0xFF, 0xFF00, 0xFF0000, 32, little).IsIdentity());
    EXPECT_FALSE(X11PixelFormat(0xFF0000, 0xFF00, 0xFF, 24, little).IsIdentity());
}

// White has to set every bit of the three masks, F800 | 07E0 | 001F = FFFF, though the channels
// have 5, 6 and 5 bits.
TEST(X11PixelFormat, FullAndZeroChannelsStayFullAndZero) {
    const X11PixelFormat format(0xF800, 0x07E0, 0x001F, 16, true);
    EXPECT_EQ(format.Convert(0xFFFFFF), 0xFFFFu);
    EXPECT_EQ(format.Convert(0x000000), 0x0000u);
}

// 1920 px over 488 mm is 1920 * 25.4 / 488 = 99.9, rounded to 100. Sizes that are zero or
// negative, or that give absurd results (1 mm gives about 26000, 2000 mm about 13), fall back to
// 96.
TEST(X11ScreenDpi, FromTheScreensSizeElseNinetySix) {
    const struct {
        int pixels;
        int millimetres;
        int dpi;
    } cases[] = {
        {1920, 488, 100}, {1920, 508, 96}, {3840, 344, 284}, {1024, 0, 96},
        {1024, -5, 96},   {1024, 1, 96},   {1024, 2000, 96}, {0, 300, 96},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DotsPerInch(test.pixels, test.millimetres), test.dpi)
            << test.pixels << " px over " << test.millimetres << " mm";
    }
}

}  // namespace
}  // namespace platform::x11
