// SetPixel, GetPixel and FillRect on memory DCs with compatible bitmaps: exact pixels.
#include "gdi/ScreenScope.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <climits>

namespace {

// Checks single pixels and rectangle fills on an 8 by 6 bitmap selected into a memory DC on a
// 32-bit screen. The fixture's bitmap starts black, so counting the pixels that are not black
// shows how much a call changed, or that a refused call changed nothing. Colours are written as
// RGB values or palette indices and read back with GetPixel. Two tests at the end do without the
// fixture: they use a null DC and a new DC that still has its default bitmap.
constexpr int kWidth = 8;
constexpr int kHeight = 6;

// Keeps the bitmap the DC came with in previous, because the test bitmap has to be selected out
// before DeleteObject accepts it; TearDown depends on that order.
class MemoryDC : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
        ASSERT_NE(bitmap, nullptr);
        previous = SelectObject(dc, bitmap);
        ASSERT_NE(previous, nullptr);
    }
    void TearDown() override {
        SelectObject(dc, previous);
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_TRUE(DeleteDC(dc));
    }
    int CountNonBlack() {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += GetPixel(dc, x, y) != RGB(0, 0, 0);
        return count;
    }

    ScreenScope screen{1024, 768, 32};
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

TEST_F(MemoryDC, NewBitmapIsBlack) {
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(MemoryDC, SetPixelStoresAndReturnsTheRgbColour) {
    // The four corners and two inner points, each in its own colour, so swapped coordinates or
    // channels would show.
    const struct {
        int x, y;
        COLORREF colour;
    } cases[] = {{0, 0, RGB(255, 0, 0)}, {7, 0, RGB(0, 255, 0)},     {0, 5, RGB(0, 0, 255)},
                 {7, 5, RGB(1, 2, 3)},   {3, 2, RGB(255, 255, 255)}, {4, 4, RGB(0x12, 0x34, 0x56)}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetPixel(dc, c.x, c.y, c.colour), c.colour);
        EXPECT_EQ(GetPixel(dc, c.x, c.y), c.colour);
    }
    EXPECT_EQ(CountNonBlack(), 6);
}

TEST_F(MemoryDC, OutsideTheBitmapIsRefusedAndChangesNothing) {
    // Besides the near edges, these include points that careless offset arithmetic would bring
    // back inside: (-8,3) is offset 3*8 - 8 = 16, the start of row 2, and 1 << 30 times 4 bytes
    // wraps to 0 in 32 bits.
    const POINT outside[] = {
        {-1, 0},      {0, -1},      {kWidth, 0},  {0, kHeight}, {kWidth, kHeight},
        {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, 0}, {0, INT_MIN}, {INT_MIN, INT_MAX},
        {-kWidth, 3}, {1 << 30, 2}};
    for (const POINT& p : outside) {
        EXPECT_EQ(SetPixel(dc, p.x, p.y, RGB(255, 255, 255)), CLR_INVALID) << p.x << "," << p.y;
        EXPECT_EQ(GetPixel(dc, p.x, p.y), CLR_INVALID);
        EXPECT_FALSE(SetPixelV(dc, p.x, p.y, RGB(255, 255, 255)));
    }
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(MemoryDC, SetPixelVReportsSuccess) {
    EXPECT_TRUE(SetPixelV(dc, 2, 2, RGB(9, 8, 7)));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(9, 8, 7));
}

TEST_F(MemoryDC, PaletteIndexOnATrueColourDcUsesTheSelectedPalettesEntry) {
    // The default palette holds the 20 static colours.
    EXPECT_EQ(SetPixel(dc, 0, 0, PALETTEINDEX(1)), RGB(0x80, 0, 0));
    // The last of the 20 entries; index 20 is already past the end and refused.
    EXPECT_EQ(SetPixel(dc, 1, 0, PALETTEINDEX(19)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(dc, 2, 0, PALETTEINDEX(20)), CLR_INVALID);

    LOGPALETTE description{0x300, 1, {{10, 20, 30, 0}}};
    HPALETTE palette = CreatePalette(&description);
    ASSERT_NE(palette, nullptr);
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(RealizePalette(dc), 0u);  // nothing to map on a true-colour device
    // The index now goes to the selected palette, whose single entry is (10,20,30); index 1, dark
    // red a moment ago, no longer exists.
    EXPECT_EQ(SetPixel(dc, 3, 0, PALETTEINDEX(0)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(10, 20, 30));
    EXPECT_EQ(SetPixel(dc, 4, 0, PALETTEINDEX(1)), CLR_INVALID);
    EXPECT_FALSE(DeleteObject(palette));  // still selected
    // Selecting the old palette returns the test's own and releases it, so the deletion now
    // succeeds.
    EXPECT_EQ(SelectPalette(dc, old, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(MemoryDC, UnknownColourKindsAreRefused) {
    // The high byte of a COLORREF tells its kind, and 0x10 is neither plain RGB, a palette index
    // nor a palette RGB value.
    EXPECT_EQ(SetPixel(dc, 0, 0, 0x10000005), CLR_INVALID);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(MemoryDC, FillRectFillsExactlyTheRectangleWithoutRightAndBottomEdges) {
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    const RECT area{2, 1, 5, 3};
    EXPECT_NE(FillRect(dc, &area, brush), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Left and top are inside, right and bottom are not: columns 2 to 4 and rows 1 to 2,
            // six pixels in all.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(GetPixel(dc, x, y), inside ? RGB(200, 100, 50) : RGB(0, 0, 0))
                << x << "," << y;
        }
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(MemoryDC, FillRectClipsAnyRectangle) {
    // The width, INT_MAX - INT_MIN, does not fit in 32 bits and would wrap to -1, so a fill that
    // worked it out before clipping could paint nothing.
    const RECT everything{LONG{INT_MIN}, LONG{INT_MIN}, LONG{INT_MAX}, LONG{INT_MAX}};
    EXPECT_NE(FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
    EXPECT_EQ(CountNonBlack(), kWidth * kHeight);
    const RECT beyond{kWidth, 0, kWidth + 10, kHeight};
    // Its corners lie within the bitmap, so swapping them would leave black pixels. The fill
    // reports success but paints nothing, as for the rectangle beyond the right edge.
    const RECT inverted{5, 5, 1, 1};
    EXPECT_NE(FillRect(dc, &beyond, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_NE(FillRect(dc, &inverted, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(CountNonBlack(), kWidth * kHeight);
}

TEST_F(MemoryDC, FillRectWithTheBlackBrushClears) {
    const RECT all{0, 0, kWidth, kHeight};
    // Grey first, since the bitmap starts black and a black fill that did nothing would otherwise
    // pass.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(128, 128, 128));
    EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(MemoryDC, FillRectWithTheNullBrushPaintsNothing) {
    const RECT all{0, 0, kWidth, kHeight};
    // Painting nothing with the null brush still counts as success, unlike the bad arguments,
    // which return 0.
    EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(MemoryDC, FillRectRefusesBadArguments) {
    const RECT all{0, 0, kWidth, kHeight};
    EXPECT_EQ(FillRect(dc, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
    EXPECT_EQ(FillRect(nullptr, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
    // A live handle of the wrong kind: the bitmap exists but is no brush.
    EXPECT_EQ(FillRect(dc, &all, reinterpret_cast<HBRUSH>(bitmap)), 0);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST(GdiPixel, NullDcIsRefused) {
    EXPECT_EQ(SetPixel(nullptr, 0, 0, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    EXPECT_FALSE(SetPixelV(nullptr, 0, 0, RGB(1, 2, 3)));
}

TEST(GdiPixel, ANewMemoryDcHoldsOnePixel) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The default bitmap is 1 by 1. Writing black returns 0, which is a colour and not a failure;
    // CLR_INVALID is what marks x = 1 as outside.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(0, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_TRUE(DeleteDC(dc));
}

}  // namespace
