// Which visual of a screen our windows use, and the names of those we cannot draw on: tables of
// screens as X servers offer them, without an X server.
#include <gtest/gtest.h>

#include "backend/x11/X11VisualChoice.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::x11 {
namespace {

// X's visual classes.
constexpr int kStaticGray = 0;
constexpr int kGrayScale = 1;
constexpr int kStaticColor = 2;
constexpr int kPseudoColor = 3;
constexpr int kTrueColor = 4;
constexpr int kDirectColor = 5;

VisualCandidate True(int depth, int bitsPerPixel, std::uint32_t red, std::uint32_t green,
                     std::uint32_t blue) {
    // A 32-bit colour map size does not fit an int; 24 bits already says "many".
    return VisualCandidate{kTrueColor, depth, bitsPerPixel, 1 << std::min(depth, 24),
                           red,        green, blue};
}
VisualCandidate Indexed(int visualClass, int depth, int colormapSize = 256) {
    return VisualCandidate{visualClass, depth, depth <= 8 ? 8 : 16, colormapSize, 0, 0, 0};
}

const VisualCandidate kRgb24 = True(24, 32, 0xFF0000, 0xFF00, 0xFF);
const VisualCandidate kArgb32 = True(32, 32, 0xFF0000, 0xFF00, 0xFF);
const VisualCandidate kRgb565 = True(16, 16, 0xF800, 0x07E0, 0x001F);
const VisualCandidate kRgb332 = True(8, 8, 0x07, 0x38, 0xC0);
const VisualCandidate kPseudo8 = Indexed(kPseudoColor, 8);

TEST(X11VisualChoice, PrefersDeepTrueColourThenThePaletteThenNarrowTrueColour) {
    const struct {
        const char* screen;
        std::vector<VisualCandidate> visuals;
        std::size_t defaultIndex;
        std::optional<VisualChoice> choice;
    } cases[] = {
        {"a 24-bit desktop", {kRgb24, kArgb32}, 0, VisualChoice{0, VisualUse::TrueColour}},
        {"a 32-bit default", {kArgb32, kRgb24}, 0, VisualChoice{0, VisualUse::TrueColour}},
        {"8-bit default with a 24-bit visual",
         {kPseudo8, kRgb24},
         0,
         VisualChoice{1, VisualUse::TrueColour}},
        {"never a 32-bit visual that is not the default",
         {kRgb565, kArgb32},
         0,
         VisualChoice{0, VisualUse::TrueColour}},
        // As Xvfb's 8-bit screen offers them.
        {"8-bit PseudoColor",
         {kPseudo8, Indexed(kGrayScale, 8), Indexed(kStaticColor, 8), kRgb332,
          Indexed(kDirectColor, 8), Indexed(kStaticGray, 8)},
         0,
         VisualChoice{0, VisualUse::Palette}},
        {"PseudoColor that is not the default",
         {Indexed(kStaticGray, 8), kRgb332, kPseudo8},
         0,
         VisualChoice{2, VisualUse::Palette}},
        {"16-bit true colour", {kRgb565}, 0, VisualChoice{0, VisualUse::TrueColour}},
        {"the deepest narrow one when the default cannot be drawn on",
         {Indexed(kStaticGray, 8), kRgb332, kRgb565},
         0,
         VisualChoice{2, VisualUse::TrueColour}},
        {"1-bit", {Indexed(kStaticGray, 1, 2)}, 0, std::nullopt},
        {"4-bit StaticGray", {Indexed(kStaticGray, 4, 16)}, 0, std::nullopt},
        {"4-bit PseudoColor: 16 cells, not 256", {Indexed(kPseudoColor, 4, 16)}, 0, std::nullopt},
        {"GrayScale and StaticColor",
         {Indexed(kGrayScale, 8), Indexed(kStaticColor, 8)},
         0,
         std::nullopt},
        {"DirectColor",
         {VisualCandidate{kDirectColor, 24, 32, 256, 0xFF0000, 0xFF00, 0xFF}},
         0,
         std::nullopt},
        {"true colour with channels that overlap",
         {True(24, 32, 0xFF0000, 0xFFFF00, 0xFF)},
         0,
         std::nullopt},
        {"true colour with a channel in pieces",
         {True(24, 32, 0xF0F000, 0x0F0F00, 0xFF)},
         0,
         std::nullopt},
        {"true colour with a channel outside its pixel",
         {True(16, 16, 0xF8000, 0x07E0, 0x001F)},
         0,
         std::nullopt},
        {"true colour without green", {True(16, 16, 0xF800, 0, 0x001F)}, 0, std::nullopt},
        {"true colour of 4-bit pixels", {True(4, 4, 0x1, 0x6, 0x8)}, 0, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.screen);
        const std::optional<VisualChoice> choice = ChooseVisual(test.visuals, test.defaultIndex);
        ASSERT_EQ(choice.has_value(), test.choice.has_value());
        if (!choice) continue;
        EXPECT_EQ(choice->index, test.choice->index);
        EXPECT_EQ(choice->use, test.choice->use);
    }
}

TEST(X11VisualChoice, NamesAVisualByItsClassAndDepth) {
    EXPECT_EQ(DescribeVisual(Indexed(kStaticGray, 1, 2)), "StaticGray of depth 1");
    EXPECT_EQ(DescribeVisual(Indexed(kDirectColor, 8)), "DirectColor of depth 8");
    EXPECT_EQ(DescribeVisual(kRgb24), "TrueColor of depth 24");
    EXPECT_EQ(DescribeVisual(VisualCandidate{9, 8, 8, 256, 0, 0, 0}), "class 9 of depth 8");
}

}  // namespace
}  // namespace platform::x11
