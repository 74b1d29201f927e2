// The pixel mapping of PrepareDisplay and PointToPixel, and which points DrawStep plots: exact
// pixels in small memory device contexts.
#include "IFS/GuiIFS.h"
#include "backend/headless/Headless.h"
#include "tests/IFS/GuiMemoryCanvas.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A one-rule IFS that sends every point to (x, y): each batch plots that one point.
GuiIFSFractal FixedPoint(double x, double y) {
    GuiIFSFractal fractal;
    fractal.AddRule(IFSRule(Linear, 1.0, 0, 0, x, 0, 0, y));
    fractal.solidColour = {255, 255, 255};
    return fractal;
}

TEST(GuiIFSMapping, ScalesFillTheTighterDirectionWithATenPercentMargin) {
    GuiIFSFractal fractal;
    fractal.PrepareDisplay(NULL, 800, 600, 0, 0);
    EXPECT_EQ(fractal.xCentre, 400);
    EXPECT_EQ(fractal.yCentre, 300);
    EXPECT_NEAR(fractal.yScale, 600 / 2.2, 1e-9);
    EXPECT_NEAR(fractal.xScale, 600 / 2.2, 1e-9);
    std::int32_t px = 0, py = 0;
    EXPECT_TRUE(fractal.PointToPixel(1, 1, px, py));
    EXPECT_EQ(px, 673);
    EXPECT_EQ(py, 27);
    EXPECT_TRUE(fractal.PointToPixel(-1, -1, px, py));
    EXPECT_EQ(px, 128);
    EXPECT_EQ(py, 572);
}

// Pixels twice as tall as wide (96 x 192 dpi): the range keeps its proportions on the device.
TEST(GuiIFSMapping, NonSquarePixelsKeepTheProportions) {
    if (!platform::headless::Get()) GTEST_SKIP() << "needs the headless backend";
    const platform::ScreenInfo before = platform::headless::Get()->Screen();
    platform::ScreenInfo screen = before;
    screen.dpiX = 96;
    screen.dpiY = 192;
    platform::headless::Reconfigure(screen);
    GuiIFSFractal fractal;
    fractal.PrepareDisplay(NULL, 800, 600, 0, 0);
    platform::headless::Reconfigure(before);
    // sx = 800 x 2 / 2.2, sy = 600 / 2.2: y is the tighter direction.
    EXPECT_NEAR(fractal.yScale, 600 / 2.2, 1e-9);
    EXPECT_NEAR(fractal.xScale, 300 / 2.2, 1e-9);
}

TEST(GuiIFSMapping, CentresOddSizesByTruncation) {
    GuiIFSFractal fractal;
    fractal.PrepareDisplay(NULL, 7, 5, 3, 4);
    EXPECT_EQ(fractal.xCentre, 3);
    EXPECT_EQ(fractal.yCentre, 2);
    EXPECT_EQ(fractal.xOrigin, 3);
    EXPECT_EQ(fractal.yOrigin, 4);
}

TEST(GuiIFSMapping, ZeroSizeRangeMapsItsPointToTheCentre) {
    GuiIFSFractal fractal;
    fractal.xMin = fractal.xMax = 3.0;
    fractal.yMin = fractal.yMax = -2.0;
    fractal.PrepareDisplay(NULL, 100, 50, 0, 0);
    EXPECT_DOUBLE_EQ(fractal.yScale, 50 / 0.0001);
    std::int32_t px = 0, py = 0;
    EXPECT_TRUE(fractal.PointToPixel(3.0, -2.0, px, py));
    EXPECT_EQ(px, 50);
    EXPECT_EQ(py, 25);
}

TEST(GuiIFSMapping, PointToPixelSaturatesWhatNoInt32Holds) {
    GuiIFSFractal fractal;
    fractal.PrepareDisplay(NULL, 100, 100, 0, 0);
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        double x, y;
        std::int32_t px, py;
    } cases[] = {
        {nan, nan, lowest, lowest},
        {1e300, -1e300, highest, highest},
        {-inf, inf, lowest, lowest},
    };
    for (const Case& c : cases) {
        std::int32_t px = 0, py = 0;
        EXPECT_FALSE(fractal.PointToPixel(c.x, c.y, px, py)) << c.x << ", " << c.y;
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
}

// Range (-10, -10) to (10, 10) on 22 x 22 pixels: one pixel per unit, centre (11, 11), so
// px = trunc(x + 0.5) + 11 and py = 11 - trunc(y + 0.5).
struct PlotCase {
    const char* what;
    double x, y;
    bool drawn;
    int px, py;
};

void PrintTo(const PlotCase& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

class GuiIFSPlotting : public ::testing::TestWithParam<PlotCase> {};

TEST_P(GuiIFSPlotting, DrawStepPlotsExactlyThePixelsInsideTheArea) {
    const PlotCase& c = GetParam();
    MemoryCanvas canvas(30, 30);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal = FixedPoint(c.x, c.y);
    fractal.xMin = fractal.yMin = -10;
    fractal.xMax = fractal.yMax = 10;
    fractal.PrepareDisplay(NULL, 22, 22, 0, 0);
    fractal.DrawStep(canvas.Dc());
    std::vector<MemoryCanvas::Lit> expected;
    if (c.drawn) expected.push_back({c.px, c.py, RGB(255, 255, 255)});
    EXPECT_EQ(canvas.LitPixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiIFSPlotting,
    ::testing::Values(
        PlotCase{"centre", 0, 0, true, 11, 11},
        PlotCase{"-1.5 < offset <= 0.5 lands on the centre", -1.4, 0.4, true, 11, 11},
        PlotCase{"left of the centre band", -1.6, 0, true, 10, 11},
        PlotCase{"right of the centre band", 0.5, 0, true, 12, 11},
        PlotCase{"first column", -12, 0, true, 0, 11}, PlotCase{"column -1", -12.6, 0, false, 0, 0},
        PlotCase{"last column", 10.4, 0, true, 21, 11},
        PlotCase{"column width", 10.5, 0, false, 0, 0}, PlotCase{"first row", 0, 11.4, true, 11, 0},
        PlotCase{"row -1", 0, 11.5, false, 0, 0}, PlotCase{"last row", 0, -11.4, true, 11, 21},
        PlotCase{"row height", 0, -11.6, false, 0, 0},
        PlotCase{"clamped escape far outside", 1e6, 0, false, 0, 0}),
    testcase::ByField(&PlotCase::what));

TEST(GuiIFSPlotting, DrawsAtTheOriginOfTheDrawingArea) {
    MemoryCanvas canvas(40, 40);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal = FixedPoint(0, 0);
    fractal.PrepareDisplay(NULL, 10, 10, 7, 20);
    fractal.DrawStep(canvas.Dc());
    EXPECT_EQ(canvas.LitPixels(),
              (std::vector<MemoryCanvas::Lit>{{7 + 5, 20 + 5, RGB(255, 255, 255)}}));
}

// Points and ranges whose pixel position no int holds are skipped, never converted.
TEST(GuiIFSPlotting, SkipsNaNInfiniteAndHugePositions) {
    struct Case {
        const char* what;
        double x, y;
        double limit;
        double xMin, yMin, xMax, yMax;
    } cases[] = {
        {"NaN range", 0, 0, 10000, nan, nan, nan, nan},
        {"infinite point", inf, 0, inf, -1, -1, 1, 1},
        {"huge point", 1e300, -1e300, 1e308, -1, -1, 1, 1},
        {"zero-size range, point off it", 1, 1, 10000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(20, 20);
        ASSERT_TRUE(canvas.Ready());
        GuiIFSFractal fractal = FixedPoint(c.x, c.y);
        fractal.limit = c.limit;
        fractal.xMin = c.xMin;
        fractal.yMin = c.yMin;
        fractal.xMax = c.xMax;
        fractal.yMax = c.yMax;
        fractal.PrepareDisplay(NULL, 20, 20, 0, 0);
        fractal.DrawStep(canvas.Dc());
        EXPECT_TRUE(canvas.LitPixels().empty()) << c.what;
        EXPECT_EQ(fractal.pointsDrawn, 100) << c.what;
    }
}

TEST(GuiIFSPlotting, ANewObjectPlotsNothing) {
    MemoryCanvas canvas(120, 20);
    ASSERT_TRUE(canvas.Ready());
    GuiIFSFractal fractal = FixedPoint(0, 0);
    fractal.DrawStep(canvas.Dc());
    EXPECT_TRUE(canvas.LitPixels().empty());
}

}  // namespace
