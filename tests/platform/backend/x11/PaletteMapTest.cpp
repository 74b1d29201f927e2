// Our pixels as the indices of a PseudoColor colour map that holds GDI's system palette: the
// palette's own colours find their entries, others the nearest, and a new palette is followed.
#include <gtest/gtest.h>

#include "backend/x11/X11PaletteMap.h"
#include "backend/x11/X11PixelFormat.h"

#include <cstdint>
#include <vector>

namespace platform::x11 {
namespace {

// A palette as the saver's: 20 reserved colours at its ends, a 6x6x6 cube from index 20 (index
// 20 + 36r + 6g + b has red 51r, green 51g, blue 51b), the rest black.
X11PaletteMap::Colours SaverPalette() {
    X11PaletteMap::Colours colours{};
    colours[7] = 0xC0C0C0;
    colours[255] = 0xFFFFFF;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours[20 + 36 * r + 6 * g + b] =
                    static_cast<std::uint32_t>((51 * r) << 16 | (51 * g) << 8 | 51 * b);
    return colours;
}

TEST(X11PaletteMap, FindsEveryColourOfThePaletteAndTheNearestOfOthers) {
    X11PaletteMap map;
    map.SetColours(SaverPalette());
    const struct {
        std::uint32_t rgb;
        int index;
    } cases[] = {
        {0x000000, 0},    // black is entry 0 before the cube's own black
        {0xC0C0C0, 7},    // a reserved colour
        {0xFFFFFF, 235},  // the first of equal entries: the cube's white, before entry 255
        {0x330000, 20 + 36},
        {0xFF9900, 20 + 36 * 5 + 6 * 3},
        {0x336699, 20 + 36 + 6 * 2 + 3},
        {0xC1C0C0, 7},                                 // nearest: the reserved grey
        {0x320001, 20 + 36},                           // nearest: a cube colour
        {0xFF000000 | 0x336699, 20 + 36 + 6 * 2 + 3},  // the top byte is not colour
    };
    for (const auto& test : cases) {
        EXPECT_EQ(map.IndexOf(test.rgb), test.index) << std::hex << test.rgb;
    }
}

TEST(X11PaletteMap, FollowsANewPalette) {
    X11PaletteMap map;
    X11PaletteMap::Colours colours = SaverPalette();
    map.SetColours(colours);
    ASSERT_EQ(map.IndexOf(0x123456), map.IndexOf(0x123456));
    const int before = map.IndexOf(0x123456);
    colours[100] = 0x123456;
    map.SetColours(colours);
    EXPECT_EQ(map.IndexOf(0x123456), 100);
    EXPECT_NE(before, 100);
    // The colour 100 held before is now found elsewhere or nearest, never at 100.
    EXPECT_NE(map.IndexOf(SaverPalette()[100]), 100);
}

TEST(X11PaletteMap, ConvertsRowsToOneIndexBytePerPixel) {
    X11PaletteMap map;
    map.SetColours(SaverPalette());
    const X11PixelFormat format = X11PixelFormat::Indexed(&map);
    EXPECT_TRUE(format.IsIndexed());
    EXPECT_FALSE(format.IsIdentity());
    EXPECT_EQ(format.BytesPerPixel(), 1);
    const std::vector<std::uint32_t> row = {0x000000, 0x000000, 0xFF9900,
                                            0xFF9900, 0xC0C0C0, 0x000000};
    std::vector<std::uint8_t> out(row.size() + 1, 0xAA);
    format.ConvertRow(row.data(), static_cast<int>(row.size()), out.data());
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 0, 20 + 36 * 5 + 6 * 3, 20 + 36 * 5 + 6 * 3, 7, 0,
                                              0xAA}));
    EXPECT_EQ(format.Convert(0x336699), 20u + 36 + 6 * 2 + 3);
}

}  // namespace
}  // namespace platform::x11
