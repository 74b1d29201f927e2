// The Intensity colour system: hit levels, the shade table, and maxima that accumulate over the
// pictures of one screen until ClearIntensityBuffers.
#include "IFS/GuiIFS.h"
#include "tests/IFS/GuiMemoryCanvas.h"

#include <gtest/gtest.h>

namespace {

class GuiIFSIntensity : public ::testing::Test {
protected:
    void SetUp() override {
        fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, 0, 0, 0, 0));
        fractal.colourSystem = Intensity;
        fractal.solidColour = {255, 128, 0};
        fractal.PrepareDisplay(NULL, 8, 4, 0, 0);
    }
    COLORREF Hit(int times, int px = 3, int py = 2) {
        COLORREF colour = 0;
        for (int i = 0; i < times; ++i) colour = fractal.PlotIntensity(px, py);
        return colour;
    }
    BYTE Level(int px = 3, int py = 2) const { return fractal.hits[py * fractal.width + px]; }

    GuiIFSFractal fractal;
};

TEST_F(GuiIFSIntensity, HitLevelsRiseInSteps) {
    struct Step {
        int hit;
        int level;
    } steps[] = {{1, 32},   {2, 36},   {3, 40},    {25, 128},  {26, 130},
                 {57, 192}, {58, 193}, {120, 255}, {121, 255}, {300, 255}};
    int done = 0;
    for (const Step& step : steps) {
        Hit(step.hit - done);
        done = step.hit;
        EXPECT_EQ(Level(), step.level) << "hit " << step.hit;
    }
}

TEST_F(GuiIFSIntensity, ShadeTableRunsFromBlackToTheSolidColour) {
    EXPECT_EQ(fractal.shadeTable[0], RGB(0, 0, 0));
    EXPECT_EQ(fractal.shadeTable[32], RGB(32, 16, 0));
    EXPECT_EQ(fractal.shadeTable[255], RGB(255, 128, 0));
    EXPECT_EQ(Hit(1), RGB(32, 16, 0));
}

TEST_F(GuiIFSIntensity, MaximaAccumulateAcrossPicturesUntilCleared) {
    fractal.solidColour = {200, 0, 0};
    fractal.PrepareDisplay(NULL, 8, 4, 0, 0);
    EXPECT_EQ(Hit(120), RGB(200, 0, 0));

    // The next picture of the screen: same size, so the buffers and their maxima survive.
    BYTE* kept = fractal.maxRed.get();
    fractal.NewRandom(Linear, 2, 2, 0, Intensity);
    EXPECT_EQ(fractal.maxRed.get(), kept);
    EXPECT_EQ(fractal.paletteBase, -1);
    fractal.solidColour = {0, 0, 255};
    fractal.PrepareDisplay(NULL, 8, 4, 0, 0);
    EXPECT_EQ(Level(), 0) << "hit levels restart with each picture";
    EXPECT_EQ(Hit(1), RGB(200, 0, 32));
    EXPECT_EQ(Hit(119), RGB(200, 0, 255));

    fractal.ClearIntensityBuffers();
    EXPECT_EQ(Level(), 255) << "clearing keeps the hit levels";
    EXPECT_EQ(Hit(1), RGB(0, 0, 255));
}

TEST_F(GuiIFSIntensity, ANewSizeGetsNewBuffersWithZeroedMaxima) {
    Hit(5);
    fractal.PrepareDisplay(NULL, 6, 5, 0, 0);
    ASSERT_NE(fractal.maxRed, nullptr);
    for (int k = 0; k < 30; ++k) {
        EXPECT_EQ(fractal.maxRed[k] | fractal.maxGreen[k] | fractal.maxBlue[k] | fractal.hits[k],
                  0);
    }
}

TEST_F(GuiIFSIntensity, OtherColourSystemsLeaveTheBuffersAlone) {
    Hit(1);
    fractal.colourSystem = Solid;
    fractal.PrepareDisplay(NULL, 8, 4, 0, 0);
    EXPECT_EQ(Level(), 32);
    fractal.PrepareDisplay(NULL, 9, 4, 0, 0);
    EXPECT_EQ(fractal.hits, nullptr) << "a new size frees them, whatever the colour system";
}

TEST_F(GuiIFSIntensity, DrawStepPlotsEveryHitOfTheBatch) {
    MemoryCanvas canvas(8, 4);
    ASSERT_TRUE(canvas.Ready());
    fractal.DrawStep(canvas.Dc());
    // 100 hits on the centre pixel (4, 2): level 235, the shade 235/255 of (255, 128, 0).
    EXPECT_EQ(Level(4, 2), 235);
    EXPECT_EQ(canvas.LitPixels(), (std::vector<MemoryCanvas::Lit>{{4, 2, RGB(235, 118, 0)}}));
}

TEST(GuiIFSIntensityBuffers, IntensityWithoutPrepareDisplayPlotsNothing) {
    MemoryCanvas canvas(120, 20);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal;
    fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, 0, 0, 0, 0));
    fractal.colourSystem = Intensity;
    fractal.height = 10;  // an area, but no buffers for it
    fractal.DrawStep(canvas.Dc());
    EXPECT_TRUE(canvas.LitPixels().empty());
    EXPECT_EQ(fractal.pointsDrawn, 100);
}

}  // namespace
