// The palette display (an 8-bit headless screen): the static colours, RealizePalette's mapping
// into free system entries, and SetPixel with palette indices and RGB colours on window DCs.
#include "gdi/ScreenScope.h"
#include "gdi/SurfaceDC.h"
#include "pixels/Surface.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Tests palettes on an 8-bit headless screen, where a colour is drawn through a system palette of
// 256 entries: ten static colours at each end and 236 free entries between them. The fixture
// supplies a window DC on a surface and a 236-entry logical palette, which most of its palette
// tests select and then realize to fill the free entries. After that, palette indices and RGB
// colours are drawn and read back through the DC, the surface or the display's copy of the
// palette. The tests deselect a palette before deleting it. The last two tests use no fixture and
// cover palette objects and a true-colour screen.
COLORREF Colour(const PALETTEENTRY& e) {
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// Opens the 8-bit screen and puts a window DC on a 40 by 30 surface. The DC's origin is (5,5) and
// its clip runs to (35,25), so in DC coordinates the drawable area is 30 by 20, and DC point (x,y)
// is surface point (x+5,y+5).
class PaletteDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_HEADLESS_SCREEN(screen);
        surface = std::make_shared<platform::Surface>(40, 30);
        dc = platform::CreateSurfaceDC(surface, POINT{5, 5}, RECT{5, 5, 35, 25});
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        // The DC is still null if SetUp stopped before creating it.
        if (dc) {
            EXPECT_TRUE(platform::ReleaseSurfaceDC(dc));
        }
    }

    // The drawing loop's palette: copies of the reserved system entries, then the 6x6x6 cube.
    HPALETTE CreateCubePalette(HDC from) {
        const int reserved = GetDeviceCaps(from, NUMRESERVED);
        // LOGPALETTE already contains one entry, so this has room for one more than is filled in.
        std::vector<unsigned char> storage(sizeof(LOGPALETTE) +
                                           (reserved + 216) * sizeof(PALETTEENTRY));
        auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
        description->palVersion = 0x300;
        description->palNumEntries = static_cast<WORD>(reserved + 216);
        // The static entries are copied from the start of the system palette, including the ten
        // free ones that follow the first ten static colours. The cube then starts at index 20,
        // and colour (i,j,k) is at 20 + 36*i + 6*j + k with channel steps of 51.
        GetSystemPaletteEntries(from, 0, reserved, description->palPalEntry);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                for (int k = 0; k < 6; ++k)
                    description->palPalEntry[reserved + 36 * i + 6 * j + k] =
                        PALETTEENTRY{static_cast<BYTE>(51 * i), static_cast<BYTE>(51 * j),
                                     static_cast<BYTE>(51 * k), PC_NOCOLLAPSE};
        return CreatePalette(description);
    }

    // Declared first, so the screen exists before the surface and DC are made and is destroyed
    // after the other members.
    ScreenScope screen{64, 48, 8};
    std::shared_ptr<platform::Surface> surface;
    HDC dc = nullptr;
};

TEST_F(PaletteDisplay, SystemPaletteStartsWithTheStaticColours) {
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 256u);
    const struct {
        int index;
        COLORREF colour;
    } statics[] = {{0, RGB(0, 0, 0)},
                   {1, RGB(0x80, 0, 0)},
                   {7, RGB(0xC0, 0xC0, 0xC0)},
                   {8, RGB(0xC0, 0xDC, 0xC0)},
                   {9, RGB(0xA6, 0xCA, 0xF0)},
                   {246, RGB(0xFF, 0xFB, 0xF0)},
                   {247, RGB(0xA0, 0xA0, 0xA4)},
                   {248, RGB(0x80, 0x80, 0x80)},
                   {249, RGB(255, 0, 0)},
                   {252, RGB(0, 0, 255)},
                   {255, RGB(255, 255, 255)}};
    for (const auto& s : statics) EXPECT_EQ(Colour(entries[s.index]), s.colour) << s.index;
    // Without a buffer the call returns the size of the table.
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256u);
    // Only 250 to 255 exist, so 6 of the 100 entries asked for are copied; a start of 256 copies
    // none.
    EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 100, entries), 6u);
    EXPECT_EQ(GetSystemPaletteEntries(dc, 256, 1, entries), 0u);
}

TEST_F(PaletteDisplay, RgbColoursBecomeTheNearestSystemColour) {
    // SetPixel returns the colour it really drew. Before a palette is realized the choice is among
    // the static colours, so a grey of 100 becomes 0x80.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(250, 10, 10)), RGB(255, 0, 0));
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(100, 100, 100)), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetNearestColor(dc, RGB(1, 1, 1)), RGB(0, 0, 0));
}

// A display that shows indices (an X PseudoColor visual) keeps the system palette in its colour
// map: it hears of it when the screen starts and whenever a realisation changes it.
TEST_F(PaletteDisplay, TheDisplayIsToldOfEverySystemPalette) {
    PALETTEENTRY system[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, system), 256u);
    // The display's entries are packed as 0xRRGGBB, whereas a COLORREF has red in the low byte.
    std::array<std::uint32_t, 256> shown = platform::headless::SystemPalette();
    EXPECT_EQ(shown[7], 0xC0C0C0u);
    EXPECT_EQ(shown[255], 0xFFFFFFu);
    EXPECT_EQ(shown[100], 0u);  // free

    HPALETTE palette = CreateCubePalette(dc);
    ASSERT_NE(palette, nullptr);
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    // The return value counts the entries newly mapped: the cube's 216, without the reserved
    // copies in front of them.
    EXPECT_EQ(RealizePalette(dc), 216u);
    ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, system), 256u);
    shown = platform::headless::SystemPalette();
    // The display must match the system palette in all 256 places, not just where the cube went.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(shown[i], static_cast<std::uint32_t>(system[i].peRed << 16 |
                                                       system[i].peGreen << 8 | system[i].peBlue))
            << i;
    // The cube starts at system index 10, the first free one, so level (5,3,0) is entry 208: red
    // 255, green 153, blue 0.
    EXPECT_EQ(shown[10 + 36 * 5 + 6 * 3], 0xFF9900u);
    SelectPalette(dc, previous, FALSE);
    DeleteObject(palette);
}

TEST_F(PaletteDisplay, RealizingTheCubeFillsFreeEntriesAndPaletteIndicesDrawItExactly) {
    HPALETTE palette = CreateCubePalette(dc);
    ASSERT_NE(palette, nullptr);
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(RealizePalette(dc), 216u);

    PALETTEENTRY system[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, system), 256u);
    // Splits n back into its three cube levels: n = 198 gives 5, 3 and 0, the colour (255,153,0).
    for (int n = 0; n < 216; ++n)
        ASSERT_EQ(Colour(system[10 + n]), RGB(51 * (n / 36), 51 * (n / 6 % 6), 51 * (n % 6))) << n;
    EXPECT_EQ(Colour(system[255]), RGB(255, 255, 255));  // static colours stay

    const struct {
        int i, j, k;
    } levels[] = {{0, 0, 0}, {5, 3, 0}, {1, 2, 3}, {5, 5, 5}, {0, 0, 1}, {4, 0, 5}};
    int x = 0;
    for (const auto& l : levels) {
        const COLORREF expected = RGB(51 * l.i, 51 * l.j, 51 * l.k);
        EXPECT_EQ(SetPixel(dc, x, 2, PALETTEINDEX(20 + 36 * l.i + 6 * l.j + l.k)), expected);
        EXPECT_EQ(GetPixel(dc, x, 2), expected);
        // Reads the surface directly: the DC's origin shifts (x,2) to (5+x,7), and the surface
        // stores 0xRRGGBB.
        EXPECT_EQ(surface->Load(5 + x, 7), (51u * l.i) << 16 | (51u * l.j) << 8 | 51u * l.k);
        ++x;
    }
    // The palette has 20 + 216 entries, so 235 is its last index.
    EXPECT_EQ(SetPixel(dc, 0, 3, PALETTEINDEX(236)), CLR_INVALID);
    // The reserved copies at the start are the static colours.
    EXPECT_EQ(SetPixel(dc, 0, 4, PALETTEINDEX(1)), RGB(0x80, 0, 0));
    // With the cube in the system palette, RGB colours find their nearest cube colour.
    EXPECT_EQ(SetPixel(dc, 0, 5, RGB(100, 100, 100)), RGB(102, 102, 102));

    EXPECT_EQ(SelectPalette(dc, previous, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteDisplay, ARealizedPaletteKeepsItsMappingInTheNextDc) {
    HPALETTE palette = CreateCubePalette(dc);
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    // The palette leaves the first DC, but its mapping into the system palette must stay with the
    // palette object.
    SelectPalette(dc, previous, FALSE);

    HDC later = platform::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 40, 30});
    HPALETTE before = SelectPalette(later, palette, FALSE);
    // No RealizePalette was called on this DC; the exact colour comes from the earlier
    // realization.
    EXPECT_EQ(SetPixel(later, 0, 0, PALETTEINDEX(20 + 36 * 5 + 6 * 3)), RGB(255, 153, 0));
    SelectPalette(later, before, FALSE);
    EXPECT_TRUE(platform::ReleaseSurfaceDC(later));
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteDisplay, BackgroundRealizationTakesOnlyTheEntriesLeft) {
    HPALETTE cube = CreateCubePalette(dc);
    SelectPalette(dc, cube, FALSE);
    ASSERT_EQ(RealizePalette(dc), 216u);

    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 30 * sizeof(PALETTEENTRY));
    auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
    description->palVersion = 0x300;
    description->palNumEntries = 30;
    // Thirty colours that are not in the system palette, so each one needs an entry of its own.
    for (int n = 0; n < 30; ++n)
        description->palPalEntry[n] = PALETTEENTRY{static_cast<BYTE>(n + 1), 7, 9, PC_NOCOLLAPSE};
    HPALETTE extra = CreatePalette(description);
    HDC other = platform::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 40, 30});
    // TRUE asks for a background realization, which may not push out the cube's entries.
    HPALETTE before = SelectPalette(other, extra, TRUE);
    EXPECT_EQ(RealizePalette(other), 20u);  // 236 free entries, 216 taken by the cube
    EXPECT_EQ(SetPixel(other, 0, 0, PALETTEINDEX(0)), RGB(1, 7, 9));

    // In the foreground it starts again from a system palette of only the static colours.
    SelectPalette(other, extra, FALSE);
    // With the cube's entries given up there are 236 free ones, enough for all 30.
    EXPECT_EQ(RealizePalette(other), 30u);
    SelectPalette(other, before, FALSE);
    EXPECT_TRUE(platform::ReleaseSurfaceDC(other));
    // The cube is still selected in the fixture's DC, and its previous palette was not kept, so
    // the stock palette takes its place before the deletion.
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_TRUE(DeleteObject(cube));
    EXPECT_TRUE(DeleteObject(extra));
}

TEST_F(PaletteDisplay, TheBlackBrushClearsToBlack) {
    const RECT all{0, 0, 30, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 29, 19), RGB(255, 255, 255));
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 29, 19), RGB(0, 0, 0));
    // The clip is 30 wide, so x = 29 is the last column, although the surface itself goes on.
    EXPECT_EQ(GetPixel(dc, 30, 19), CLR_INVALID);  // outside the clip
}

TEST_F(PaletteDisplay, TheScreenDcDrawsOnTheHeadlessScreen) {
    HDC screenDc = platform::CreateScreenDC(platform::headless::Get()->MemoryScreen());
    ASSERT_NE(screenDc, nullptr);
    EXPECT_NE(GetDeviceCaps(screenDc, RASTERCAPS) & RC_PALETTE, 0);
    // (63,47) is the last pixel of the 64 by 48 screen, and x = 64 just misses it. Yellow is the
    // same in the COLORREF result and, as 0xFFFF00, in the screen's memory.
    EXPECT_EQ(SetPixel(screenDc, 63, 47, RGB(255, 255, 0)), RGB(255, 255, 0));
    EXPECT_EQ(platform::headless::Screen()->Load(63, 47), 0xFFFF00u);
    EXPECT_EQ(SetPixel(screenDc, 64, 47, RGB(255, 255, 0)), CLR_INVALID);
    EXPECT_TRUE(platform::ReleaseSurfaceDC(screenDc));
    // The first release ended the handle, so a second one is refused.
    EXPECT_FALSE(platform::ReleaseSurfaceDC(screenDc));
}

TEST(PaletteObjects, CreateAndReadEntries) {
    // Three refusals: a version other than 0x300, a palette without entries, and a null
    // description.
    LOGPALETTE bad{0x200, 1, {{1, 2, 3, 0}}};
    EXPECT_EQ(CreatePalette(&bad), nullptr);
    LOGPALETTE none{0x300, 0, {{1, 2, 3, 0}}};
    EXPECT_EQ(CreatePalette(&none), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);

    // Two entries beyond the one inside LOGPALETTE make room for three.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
    description->palVersion = 0x300;
    description->palNumEntries = 3;
    description->palPalEntry[0] = {0, 0, 0, 0};
    description->palPalEntry[1] = {200, 10, 10, PC_RESERVED};
    description->palPalEntry[2] = {10, 10, 200, PC_NOCOLLAPSE};
    HPALETTE palette = CreatePalette(description);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
    PALETTEENTRY read[3]{};
    // Five entries are asked for from index 1, but two are left; starting at 3, the end, gives
    // none.
    EXPECT_EQ(GetPaletteEntries(palette, 1, 5, read), 2u);
    EXPECT_EQ(Colour(read[0]), RGB(200, 10, 10));
    EXPECT_EQ(read[0].peFlags, PC_RESERVED);
    EXPECT_EQ(GetPaletteEntries(palette, 3, 1, read), 0u);
    // For a palette GetObjectA writes a WORD holding the number of entries.
    WORD count = 0;
    EXPECT_EQ(GetObjectA(palette, sizeof count, &count), static_cast<int>(sizeof count));
    EXPECT_EQ(count, 3);
    // (200,10,10) is much closer to this red than black or the blue entry, so the nearest index is
    // 1.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(250, 0, 0)), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(0, 0, 255)), 2u);
    EXPECT_EQ(GetNearestPaletteIndex(nullptr, RGB(0, 0, 255)), CLR_INVALID);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST(PaletteObjects, TrueColourDisplayHasNoSystemPalette) {
    ScreenScope screen(64, 48, 32);
    REQUIRE_HEADLESS_SCREEN(screen);
    HDC dc = CreateCompatibleDC(nullptr);
    PALETTEENTRY entries[4];
    // With 32 bits per pixel there are no system entries to read or to map into, so both calls
    // return 0.
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 4, entries), 0u);
    EXPECT_EQ(RealizePalette(dc), 0u);
    EXPECT_TRUE(DeleteDC(dc));
}

}  // namespace
