// Drawing into a memory bitmap the way the saver draws: whole batches through DrawStep, in the
// colour cube on a palette screen.
#include "IFS/GuiIFS.h"
#include "backend/headless/Headless.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The drawing goes through GuiIFSFractal's own DrawStep, batch by batch.
TEST(Renderer, DrawsWholeBatchesThroughDrawStep) {
    render::MemoryBitmap bitmap(9, 7);
    ASSERT_TRUE(bitmap.Ready());
    GuiIFSFractal fractal;
    fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, 0, 0, 0, 0));
    fractal.solidColour = {1, 2, 3};
    std::int64_t reported = 0;
    render::RenderFractal(fractal, bitmap, 250,
                          [&reported](std::int64_t done, std::int64_t) { reported = done; });
    EXPECT_EQ(fractal.pointsDrawn, 300);
    EXPECT_EQ(reported, 300);
    EXPECT_EQ(fractal.width, 9);
    EXPECT_EQ(GetPixel(bitmap.Dc(), 4, 3), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(bitmap.Dc(), 0, 0), RGB(0, 0, 0));
}

// On a 256-colour screen the picture is drawn as the saver draws there: in the colour cube.
TEST(Renderer, UsesTheColourCubeOnAPaletteScreen) {
    if (!platform::headless::Get()) GTEST_SKIP() << "needs the headless backend";
    const platform::ScreenInfo before = platform::headless::Get()->Screen();
    platform::ScreenInfo screen = before;
    screen.bitsPerPixel = 8;
    platform::headless::Reconfigure(screen);
    {
        render::MemoryBitmap bitmap(9, 7);
        ASSERT_TRUE(bitmap.Ready());
        EXPECT_EQ(bitmap.PaletteBase(), 20);
        GuiIFSFractal fractal;
        fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, 0, 0, 0, 0));
        fractal.solidColour = {255, 128, 0};
        render::RenderFractal(fractal, bitmap, 100, nullptr);
        EXPECT_EQ(fractal.paletteBase, 20);
        EXPECT_EQ(GetPixel(bitmap.Dc(), 4, 3), RGB(255, 153, 0));
    }
    platform::headless::Reconfigure(before);
}

}  // namespace
