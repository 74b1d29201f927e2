// Colours of plotted points: Solid and Shade in plain RGB, the palette cube's index arithmetic,
// and the cube on a 256-colour headless screen, where palette-index colours come out as the
// cube's RGB.
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSMapping.h"
#include "backend/headless/Headless.h"
#include "tests/IFS/GuiMemoryCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

GuiIFSFractal FixedPoint(IFSColourSystem colourSystem) {
    GuiIFSFractal fractal;
    fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, 0, 0, 0, 0));
    fractal.colourSystem = colourSystem;
    return fractal;
}

TEST(GuiIFSColour, CubeIndexOfEachComponentsNearestStep) {
    struct Case {
        std::int32_t base;
        COLORREF rgb;
        COLORREF device;
    } cases[] = {
        {10, RGB(255, 128, 0), 0x010000D0},  // levels 5, 3, 0
        {10, RGB(25, 0, 0), 0x0100000A},     // 25 rounds down to level 0
        {10, RGB(26, 0, 0), 0x0100000A + 36},
        {20, RGB(0, 0, 0), PALETTEINDEX(20)},
        {20, RGB(255, 255, 255), PALETTEINDEX(235)},
        {-1, RGB(1, 2, 3), RGB(1, 2, 3)},  // plain RGB passes unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guiifs::DeviceColour(c.base, c.rgb), c.device) << std::hex << c.rgb;
    }
}

TEST(GuiIFSColour, SolidPlotsTheSolidColourUnchanged) {
    MemoryCanvas canvas(10, 10);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal = FixedPoint(Solid);
    fractal.solidColour = {12, 200, 77};
    fractal.PrepareDisplay(NULL, 10, 10, 0, 0);
    fractal.DrawStep(canvas.Dc());
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(12, 200, 77));
}

TEST(GuiIFSColour, ShadeTruncatesTheBlendedRuleColour) {
    MemoryCanvas canvas(10, 10);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal;
    IFSRule rule(Linear, 1.0, 0, 0, 0, 0, 0, 0);
    rule.red = 1.0;    // 255.999 x 1.0 -> 255
    rule.green = 0.5;  // 255.999 x 0.5 -> 127
    rule.blue = 0.0;
    rule.blend = 1.0;  // every point takes the rule's colour at once
    fractal.AddRule(rule);
    fractal.colourSystem = Shade;
    fractal.PrepareDisplay(NULL, 10, 10, 0, 0);
    fractal.DrawStep(canvas.Dc());
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 127, 0));
    EXPECT_EQ(fractal.pointColours[99], RGB(255, 127, 0));
}

// The drawing loop's palette: the system's reserved colours, then the 6 x 6 x 6 cube.
HPALETTE CubePalette(HDC screen, int reserved) {
    const int entries = reserved + 216;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries);
    GetSystemPaletteEntries(screen, 0, reserved, palette->palPalEntry);
    for (int i = 0; i < 216; ++i) {
        palette->palPalEntry[reserved + i] = {static_cast<BYTE>(51 * (i / 36)),
                                              static_cast<BYTE>(51 * (i / 6 % 6)),
                                              static_cast<BYTE>(51 * (i % 6)), PC_NOCOLLAPSE};
    }
    return CreatePalette(palette);
}

class PaletteScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::headless::Get()) GTEST_SKIP() << "needs the headless backend";
        before = platform::headless::Get()->Screen();
        platform::ScreenInfo screen;
        screen.width = 64;
        screen.height = 48;
        screen.bitsPerPixel = 8;
        platform::headless::Reconfigure(screen);
    }
    void TearDown() override {
        if (platform::headless::Get()) platform::headless::Reconfigure(before);
    }
    platform::ScreenInfo before;
};

TEST_F(PaletteScreen, CubeColoursComeOutAsTheCubesRgb) {
    HDC screen = GetDC(NULL);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE);
    ASSERT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    const int reserved = GetDeviceCaps(screen, NUMRESERVED);
    EXPECT_EQ(reserved, 20);
    HPALETTE palette = CubePalette(screen, reserved);
    ASSERT_NE(palette, nullptr);
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);

    struct Case {
        IFSColourSystem colourSystem;
        IFSColour colour;
        COLORREF shown;
    } cases[] = {
        {Solid, {255, 128, 0}, RGB(255, 153, 0)},
        {Solid, {25, 26, 77}, RGB(0, 51, 102)},
        {Shade, {255, 255, 255}, RGB(255, 255, 255)},
        {Intensity, {255, 255, 255}, RGB(255, 255, 255)},  // 100 hits: level 235 -> cube 255
    };
    for (const Case& c : cases) {
        GuiIFSFractal fractal = FixedPoint(c.colourSystem);
        fractal.solidColour = c.colour;
        fractal.paletteBase = reserved;
        fractal.PrepareDisplay(NULL, 10, 10, 0, 0);
        fractal.DrawStep(screen);
        EXPECT_EQ(GetPixel(screen, 5, 5), c.shown) << c.colourSystem;
    }
    SelectPalette(screen, previous, FALSE);
    ReleaseDC(NULL, screen);
    DeleteObject(palette);
}

}  // namespace
