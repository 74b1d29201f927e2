// The threaded renderer on its own: on a palette screen it plots in the saver's colour cube as
// DrawStep does, and its canvases keep within their memory budget.
#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "backend/headless/Headless.h"
#include "render/Renderer.h"
#include "render/ThreadedRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// On a 256-colour screen the threads plot in the saver's colour cube, as DrawStep does.
TEST(ThreadedRenderer, DrawsInTheColourCubeOnAPaletteScreenAsDrawStepDoes) {
    if (!platform::headless::Get()) GTEST_SKIP() << "needs the headless backend";
    const platform::ScreenInfo before = platform::headless::Get()->Screen();
    platform::ScreenInfo screen = before;
    screen.bitsPerPixel = 8;
    platform::headless::Reconfigure(screen);
    for (IFSColourSystem colourSystem : {Solid, Shade, Intensity}) {
        render::MemoryBitmap serial(31, 23), threaded(31, 23);
        ASSERT_TRUE(serial.Ready() && threaded.Ready());
        GuiIFSFractal fractal;
        fractal.AddRule(IFSRule(Linear, 1.0, 0.5, 0, 0.5, 0, 0.5, 0.5));
        fractal.AddRule(IFSRule(Linear, 1.0, 0.5, 0, -0.5, 0, 0.5, 0.5));
        fractal.AddRule(IFSRule(Linear, 1.0, 0.5, 0, 0, 0, 0.5, -0.5));
        fractal.rules[1].red = 0.1;
        fractal.rules[1].blend = 0.5;
        fractal.colourSystem = colourSystem;
        fractal.solidColour = {255, 128, 0};
        fractal.xMin = fractal.yMin = -1;
        fractal.xMax = fractal.yMax = 1;
        GuiIFSFractal copy = fractal;
        IFSSeedRandom(3);
        render::RenderFractal(fractal, serial, 20000, nullptr);
        IFSSeedRandom(3);
        std::string error;
        ASSERT_TRUE(render::RenderFractalThreaded(copy, threaded, 20000, 4, nullptr, error));
        EXPECT_EQ(copy.paletteBase, 20);
        EXPECT_EQ(copy.pointsDrawn, fractal.pointsDrawn);
        EXPECT_EQ(ifsRandomState, IFSRandomJump(200 * (122 + 3 * (colourSystem == Shade))).Apply(3))
            << "the engine's stream goes on after the last batch";
        int drawn = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 31; ++x) {
                ASSERT_EQ(GetPixel(threaded.Dc(), x, y), GetPixel(serial.Dc(), x, y))
                    << colourSystem << " at " << x << "," << y;
                drawn += GetPixel(serial.Dc(), x, y) != 0;
            }
        EXPECT_GT(drawn, 100);
    }
    platform::headless::Reconfigure(before);
}

// Canvases stay within their budget: huge pictures get fewer threads, never none.
TEST(ThreadedRenderer, ThreadsAreLimitedByTheCanvasBudget) {
    EXPECT_EQ(render::RenderThreads(15, Solid, 1920, 1080), 15);
    EXPECT_EQ(render::RenderThreads(15, Shade, 1920, 1080), 15);
    EXPECT_EQ(render::RenderThreads(64, Shade, 3840, 2160), 32);
    EXPECT_EQ(render::RenderThreads(8, Shade, 16384, 16384), 1);
    EXPECT_EQ(render::RenderThreads(0, Intensity, 10, 10), 1);
}

}  // namespace
