// GuiIFSFractal's construction, assignment and NewRandom: which display state is copied, reset
// or kept, and when the per-pixel buffers survive.
#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "tests/IFS/GuiMemoryCanvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

GuiIFSFractal IntensityPicture(int width, int height) {
    GuiIFSFractal fractal;
    fractal.AddRule(IFSRule(Linear, 1.0, 0.5, 0, 0, 0, 0.5, 0));
    fractal.colourSystem = Intensity;
    fractal.solidColour = {10, 20, 30};
    fractal.PrepareDisplay(NULL, width, height, 4, 5);
    return fractal;
}

TEST(GuiIFSLifecycle, ANewObjectHasTheDisplayDefaults) {
    GuiIFSFractal fractal;
    EXPECT_EQ(fractal.warmUp, 20);
    EXPECT_EQ(fractal.ruleCount, 0);
    EXPECT_EQ(fractal.pointsDrawn, 0);
    EXPECT_EQ(fractal.xOrigin, 0);
    EXPECT_EQ(fractal.yOrigin, 0);
    EXPECT_EQ(fractal.width, 100);
    EXPECT_EQ(fractal.height, 0);
    EXPECT_EQ(fractal.xCentre, 0);
    EXPECT_EQ(fractal.yCentre, 0);
    EXPECT_EQ(fractal.xScale, 1.0);
    EXPECT_EQ(fractal.yScale, 1.0);
    EXPECT_EQ(fractal.paletteBase, -1);
    EXPECT_NE(fractal.points, nullptr);
    EXPECT_NE(fractal.pointColours, nullptr);
    EXPECT_NE(fractal.shadeTable, nullptr);
    EXPECT_EQ(fractal.hits, nullptr);
    EXPECT_EQ(fractal.maxRed, nullptr);
}

TEST(GuiIFSLifecycle, AssignmentCopiesTheIFSAndDisplayStateButNotThePixels) {
    GuiIFSFractal source = IntensityPicture(8, 6);
    source.pointsDrawn = 700;
    source.paletteBase = 20;
    GuiIFSFractal target = IntensityPicture(8, 6);
    target.PlotIntensity(1, 1);
    BYTE* targetHits = target.hits.get();

    target = source;
    EXPECT_EQ(target.ruleCount, 1);
    EXPECT_NE(target.rules.get(), source.rules.get());
    EXPECT_EQ(target.solidColour.blue, 30);
    EXPECT_EQ(target.pointsDrawn, 700);
    EXPECT_EQ(target.paletteBase, 20);
    EXPECT_EQ(target.xOrigin, 4);
    EXPECT_EQ(target.yCentre, 3);
    EXPECT_EQ(target.yScale, source.yScale);
    EXPECT_EQ(target.shadeTable[255], RGB(10, 20, 30));
    EXPECT_EQ(target.hits.get(), targetHits) << "same size: the target keeps its own buffers";
    EXPECT_EQ(target.hits[1 * 8 + 1], 32);

    GuiIFSFractal other = IntensityPicture(9, 6);
    target = other;
    EXPECT_EQ(target.hits, nullptr);
    EXPECT_EQ(target.maxRed, nullptr);
    EXPECT_EQ(target.width, 9);
}

TEST(GuiIFSLifecycle, SelfAssignmentChangesNothing) {
    GuiIFSFractal fractal = IntensityPicture(8, 6);
    BYTE* hits = fractal.hits.get();
    GuiIFSFractal& same = fractal;
    fractal = same;
    EXPECT_EQ(fractal.ruleCount, 1);
    EXPECT_EQ(fractal.hits.get(), hits);
}

TEST(GuiIFSLifecycle, NewRandomIsGenerateRandomOnAFreshDisplay) {
    IFSFractal expected;
    IFSSeedRandom(77);
    expected.GenerateRandom(Trig, 3, 7, 200, Shade);

    GuiIFSFractal fractal = IntensityPicture(8, 6);
    fractal.paletteBase = 20;
    fractal.pointsDrawn = 5000;
    fractal.xMin = 40;
    IFSSeedRandom(77);
    fractal.NewRandom(Trig, 3, 7, 200, Shade);

    ASSERT_EQ(fractal.ruleCount, expected.ruleCount);
    for (int i = 0; i < fractal.ruleCount; ++i) {
        EXPECT_EQ(fractal.rules[i].a, expected.rules[i].a);
        EXPECT_EQ(fractal.rules[i].red, expected.rules[i].red);
    }
    EXPECT_EQ(fractal.colourSystem, Shade);
    EXPECT_EQ(fractal.xMin, -1.0);
    EXPECT_EQ(fractal.paletteBase, -1);
    EXPECT_EQ(fractal.pointsDrawn, 0);
    EXPECT_EQ(fractal.xOrigin, 0);
    EXPECT_EQ(fractal.xCentre, 0);
    EXPECT_EQ(fractal.xScale, 1.0);
    EXPECT_EQ(fractal.width, 8);
    EXPECT_EQ(fractal.height, 6);
    EXPECT_NE(fractal.hits, nullptr);
}

TEST(GuiIFSLifecycle, EveryDrawStepCountsABatchEvenWhenNothingIsVisible) {
    MemoryCanvas canvas(10, 10);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal;
    fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, 500, 0, 0, 500));  // always off the area
    fractal.PrepareDisplay(NULL, 10, 10, 0, 0);
    fractal.DrawStep(canvas.Dc());
    fractal.DrawStep(canvas.Dc());
    EXPECT_EQ(fractal.pointsDrawn, 200);
    EXPECT_TRUE(canvas.LitPixels().empty());

    // A long-running picture's count stops at the top instead of overflowing.
    fractal.pointsDrawn = std::numeric_limits<std::int32_t>::max() - 50;
    fractal.DrawStep(canvas.Dc());
    EXPECT_EQ(fractal.pointsDrawn, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
