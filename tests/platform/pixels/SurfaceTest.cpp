// Surfaces: dirty tiles as drawing marks them and the presenter takes them, and row order.
#include "gdi/SurfaceDC.h"
#include "pixels/Surface.h"

#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Surface;

std::vector<RECT> Take(Surface& surface) {
    std::vector<RECT> dirty;
    surface.TakeDirty(dirty);
    return dirty;
}

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right ||
            a[i].bottom != b[i].bottom)
            return false;
    return true;
}

TEST(SurfaceDirtyTiles, ANewSurfaceIsClean) {
    Surface surface(300, 200);
    std::vector<RECT> dirty;
    EXPECT_FALSE(surface.TakeDirty(dirty));
    EXPECT_TRUE(dirty.empty());
}

TEST(SurfaceDirtyTiles, MarksComeBackAsWholeTilesClippedAndMerged) {
    const struct {
        const char* what;
        RECT marked;
        std::vector<RECT> expected;
    } cases[] = {
        {"one pixel", {70, 10, 71, 11}, {{64, 0, 128, 64}}},
        {"a row of tiles merges", {10, 10, 200, 20}, {{0, 0, 256, 64}}},
        {"two rows of tiles", {0, 60, 10, 70}, {{0, 0, 64, 64}, {0, 64, 64, 128}}},
        {"the last tile is clipped", {299, 199, 300, 200}, {{256, 192, 300, 200}}},
        {"clipped to the surface",
         {-50, -50, 1000, 1000},
         {{0, 0, 300, 64}, {0, 64, 300, 128}, {0, 128, 300, 192}, {0, 192, 300, 200}}},
        {"outside", {300, 0, 400, 10}, {}},
        {"empty", {10, 10, 10, 20}, {}},
    };
    for (const auto& c : cases) {
        Surface surface(300, 200);
        surface.MarkDirty(c.marked);
        EXPECT_TRUE(Same(Take(surface), c.expected)) << c.what;
        EXPECT_TRUE(Take(surface).empty()) << c.what << ": taking clears";
    }
}

TEST(SurfaceDirtyTiles, SeparateTilesInARowStaySeparate) {
    Surface surface(300, 200);
    surface.MarkDirty(1, 1);
    surface.MarkDirty(200, 1);
    EXPECT_TRUE(Same(Take(surface), {{0, 0, 64, 64}, {192, 0, 256, 64}}));
}

using Round = Surface::PresentRound;

std::vector<RECT> TakeForPresent(Surface& surface, Round expected) {
    std::vector<RECT> dirty;
    EXPECT_EQ(surface.TakeDirtyForPresent(dirty), expected);
    return dirty;
}

// A pixel whose store becomes visible only after its tile's flag was taken, with nothing marking
// the tile again, still reaches the next frame: the presenter shows each taken tile twice. A
// round of such repeats alone says so, for the pacing of presents not to count it as a change.
TEST(SurfaceDirtyTiles, PresenterShowsTheTilesOfThePreviousRoundOnceMore) {
    Surface surface(300, 200);
    surface.MarkDirty(1, 1);
    EXPECT_TRUE(Same(TakeForPresent(surface, Round::fresh), {{0, 0, 64, 64}}));
    surface.Store(2, 2, 0xFFFFFFu);  // the late store, its flag already taken
    surface.MarkDirty(200, 1);
    EXPECT_TRUE(Same(TakeForPresent(surface, Round::fresh), {{0, 0, 64, 64}, {192, 0, 256, 64}}));
    surface.MarkDirty(70, 1);
    EXPECT_TRUE(Same(TakeForPresent(surface, Round::fresh), {{64, 0, 128, 64}, {192, 0, 256, 64}}));
    EXPECT_TRUE(Same(TakeForPresent(surface, Round::repeatedOnly), {{64, 0, 128, 64}}));
    EXPECT_TRUE(TakeForPresent(surface, Round::nothing).empty());
}

TEST(SurfaceDirtyTiles, DrawingThroughADcMarksWhatItTouches) {
    auto surface = std::make_shared<Surface>(300, 200);
    HDC dc = platform::CreateSurfaceDC(surface, POINT{100, 50}, RECT{100, 50, 300, 200});
    ASSERT_NE(dc, nullptr);
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    EXPECT_TRUE(Same(Take(*surface), {{64, 0, 128, 64}}));
    SetPixel(dc, -1, 0, RGB(255, 255, 255));  // outside the clip
    SetPixel(dc, 200, 0, RGB(255, 255, 255));
    EXPECT_TRUE(Take(*surface).empty());
    const RECT area{0, 20, 10, 30};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(Same(Take(*surface), {{64, 64, 128, 128}}));
    EXPECT_EQ(surface->Load(100, 70), 0xFFFFFFu);
    EXPECT_EQ(surface->Load(99, 70), 0u);
    EXPECT_TRUE(platform::ReleaseSurfaceDC(dc));
}

TEST(SurfaceDc, OriginAndClipCanMove) {
    auto surface = std::make_shared<Surface>(50, 50);
    HDC dc = platform::CreateSurfaceDC(surface, POINT{10, 10}, RECT{10, 10, 20, 20});
    EXPECT_EQ(SetPixel(dc, 10, 0, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_TRUE(platform::SetSurfaceDCArea(dc, POINT{30, 30}, RECT{0, 0, 50, 50}));
    EXPECT_EQ(SetPixel(dc, 10, 0, RGB(1, 1, 1)), RGB(1, 1, 1));
    EXPECT_EQ(surface->Load(40, 30), 0x010101u);
    EXPECT_EQ(SetPixel(dc, -30, -30, RGB(2, 2, 2)), RGB(2, 2, 2));
    EXPECT_EQ(SetPixel(dc, 20, 0, RGB(2, 2, 2)), CLR_INVALID);
    EXPECT_EQ(platform::SurfaceOfDC(dc), surface);
    EXPECT_FALSE(DeleteDC(dc));  // a window's DC is released, not deleted
    EXPECT_TRUE(platform::ReleaseSurfaceDC(dc));
    EXPECT_EQ(platform::CreateSurfaceDC(nullptr, POINT{0, 0}, RECT{0, 0, 1, 1}), nullptr);
}

TEST(SurfaceRows, BottomUpKeepsTheLastRowFirstInMemory) {
    Surface surface(3, 2, true);
    surface.Store(1, 0, 7);
    EXPECT_EQ(surface.Pixels()[3 + 1], 7u);
    EXPECT_TRUE(surface.BottomUp());
    EXPECT_EQ(surface.Row(1), surface.Pixels());
}

TEST(SurfaceRows, CopyOutCopiesAClippedArea) {
    Surface surface(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) surface.Store(x, y, static_cast<std::uint32_t>(10 * y + x));
    std::uint32_t out[4] = {};
    surface.CopyOut(RECT{2, 2, 9, 9}, out, 2);
    EXPECT_EQ(out[0], 22u);
    EXPECT_EQ(out[1], 23u);
    EXPECT_EQ(out[2], 32u);
    EXPECT_EQ(out[3], 33u);
}

TEST(SurfaceCopyIn, MarksTheCoveredTilesDirty) {
    Surface from(300, 200), to(300, 200);
    from.Store(5, 6, 0x00ABCDEF);
    to.CopyIn(from, RECT{0, 0, 10, 10}, 100, 60);
    EXPECT_EQ(to.Load(105, 66), 0x00ABCDEFu);
    EXPECT_TRUE(Same(Take(to), {{64, 0, 128, 64}, {64, 64, 128, 128}}));
    EXPECT_TRUE(Take(from).empty()) << "the source is only read";
}

}  // namespace
