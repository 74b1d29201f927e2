// The outputs' bounding box as our screen, and which part of a window each output's surface shows.
#include "backend/wayland/OutputLayout.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

::testing::AssertionResult Same(const RECT& a, const RECT& b) {
    if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << a.left << "," << a.top << "," << a.right << "," << a.bottom << "} is not {"
           << b.left << "," << b.top << "," << b.right << "," << b.bottom << "}";
}

TEST(OutputLayout, TheScreenIsTheBoundingBoxWithItsCornerAtZero) {
    const struct {
        std::vector<RECT> outputs;
        RECT box;
        std::vector<RECT> screen;
    } cases[] = {
        {{}, RECT{}, {}},
        {{{0, 0, 1920, 1080}}, {0, 0, 1920, 1080}, {{0, 0, 1920, 1080}}},
        // Side by side, of different heights.
        {{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}},
         {0, 0, 3200, 1080},
         {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}},
        // A layout that starts left of and above zero.
        {{{-1280, -200, 0, 520}, {0, 0, 1920, 1080}},
         {-1280, -200, 1920, 1080},
         {{0, 0, 1280, 720}, {1280, 200, 3200, 1280}}},
        // An empty output (no mode yet) does not stretch the box.
        {{{100, 100, 100, 100}, {0, 0, 800, 600}},
         {0, 0, 800, 600},
         {{100, 100, 100, 100}, {0, 0, 800, 600}}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Same(BoundingBox(c.outputs), c.box));
        const std::vector<RECT> screen = ScreenRects(c.outputs);
        ASSERT_EQ(screen.size(), c.screen.size());
        for (std::size_t i = 0; i < screen.size(); ++i) EXPECT_TRUE(Same(screen[i], c.screen[i]));
    }
}

TEST(OutputLayout, EachOutputShowsItsPartOfTheWindow) {
    // The saver's window covers a screen of two outputs side by side.
    const RECT window{0, 0, 3200, 1080};
    const OutputPart left = PartFor(window, RECT{0, 0, 1920, 1080}, SIZE{1920, 1080});
    const OutputPart right = PartFor(window, RECT{1920, 56, 3200, 1080}, SIZE{1280, 1024});
    const struct {
        const OutputPart& part;
        RECT windowArea;
        bool shows;
        RECT surfaceArea;
    } cases[] = {
        {left, {0, 0, 64, 64}, true, {0, 0, 64, 64}},
        {right, {0, 0, 64, 64}, false, {}},
        // Straddling the seam: each output takes its share.
        {left, {1900, 100, 1950, 120}, true, {1900, 100, 1920, 120}},
        {right, {1900, 100, 1950, 120}, true, {0, 44, 30, 64}},
        // Above the lower output's top edge: not on it.
        {right, {2000, 0, 2100, 56}, false, {}},
        {right, {3100, 1000, 3300, 1200}, true, {1180, 944, 1280, 1024}},
    };
    for (const auto& c : cases) {
        RECT got{};
        EXPECT_EQ(c.part.ToSurface(c.windowArea, got), c.shows) << c.windowArea.left;
        if (c.shows) {
            EXPECT_TRUE(Same(got, c.surfaceArea));
        }
    }
}

TEST(OutputLayout, ASurfaceBeyondTheWindowShowsItOnlyWhereItLies) {
    // A window of 1000x500 at (100, 50) on an output of 1920x1080 at the screen's corner.
    const OutputPart part =
        PartFor(RECT{100, 50, 1100, 550}, RECT{0, 0, 1920, 1080}, SIZE{1920, 1080});
    EXPECT_EQ(part.offset.x, -100);
    EXPECT_EQ(part.offset.y, -50);
    EXPECT_TRUE(Same(part.WindowInSurface(SIZE{1000, 500}), RECT{100, 50, 1100, 550}));
    // And an output that the window does not reach shows none of it.
    const OutputPart away =
        PartFor(RECT{0, 0, 1920, 1080}, RECT{1920, 0, 3840, 1080}, SIZE{1920, 1080});
    EXPECT_TRUE(Same(away.WindowInSurface(SIZE{1920, 1080}), RECT{}));
}

}  // namespace
}  // namespace platform::wayland
