// Lines, rectangles and PatBlt: exact pixels on a small memory bitmap.
#include "gdi/ReferenceImage.h"
#include "gdi/ScreenScope.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using gditest::Canvas;

// Draws lines, rectangles and pattern fills on a small Canvas and compares the result pixel by
// pixel. Tests that care about shape turn the canvas into text with Picture and match it against a
// drawn map; where colour matters too, GetPixel looks at single points. Each test builds its own
// canvas, so pen position and background mode start fresh.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The canvas as rows of '#' (not the background) and '.'.
std::string Picture(const Canvas& canvas, COLORREF background = kWhite) {
    // Any pixel that differs from the background becomes '#', whatever its colour, so pen and
    // brush look alike here. Each row ends in a newline, which lets the expected map be written
    // row under row.
    std::string out;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x)
            out += GetPixel(canvas.dc(), x, y) == background ? '.' : '#';
        out += '\n';
    }
    return out;
}

TEST(Lines, LineToLeavesOutItsEndPointAndMovesThePen) {
    Canvas canvas(6, 4, kWhite);
    // Starts at -1 so that the zeros checked below must have been written by MoveToEx.
    POINT previous{-1, -1};
    ASSERT_TRUE(MoveToEx(canvas.dc(), 0, 1, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    // Paints x 0 to 4. The next line starts at (5,1) and paints that corner, which is why row 1
    // ends up full while (5,3) stays blank.
    ASSERT_TRUE(LineTo(canvas.dc(), 5, 1));
    ASSERT_TRUE(LineTo(canvas.dc(), 5, 3));
    EXPECT_EQ(Picture(canvas),
              "......\n"
              "######\n"
              ".....#\n"
              "......\n");
    MoveToEx(canvas.dc(), 0, 0, &previous);
    EXPECT_EQ(previous.x, 5);
    EXPECT_EQ(previous.y, 3);
}

TEST(Lines, DiagonalIsOnePixelPerStep) {
    Canvas canvas(5, 5, kWhite);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 4, 4);
    EXPECT_EQ(Picture(canvas),
              "#....\n"
              ".#...\n"
              "..#..\n"
              "...#.\n"
              ".....\n");
}

TEST(Lines, RectangleHasAPenBorderAndABrushInside) {
    Canvas canvas(6, 5, kWhite);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), red);
    // Right and bottom are exclusive: the box covers 1 to 4 both ways, with the brush in 2 to 3.
    ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 5, 5));
    EXPECT_EQ(Picture(canvas),
              "......\n"
              ".####.\n"
              ".####.\n"
              ".####.\n"
              ".####.\n");
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kBlack);
    EXPECT_EQ(GetPixel(canvas.dc(), 4, 4), kBlack);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), RGB(255, 0, 0));
    SelectObject(canvas.dc(), old);
    DeleteObject(red);
}

TEST(Lines, RectangleWithANullPenLeavesTheRightAndBottomEdges) {
    Canvas canvas(5, 4, kWhite);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // With a pen this box would cover 4 by 3 pixels; without one the fill loses a further column
    // and row, leaving 3 by 2.
    Rectangle(canvas.dc(), 0, 0, 4, 3);
    EXPECT_EQ(Picture(canvas),
              "###..\n"
              "###..\n"
              ".....\n"
              ".....\n");
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(Lines, DottedPenAlternatesWithTheBackgroundWhenOpaque) {
    // Grey tells an untouched pixel apart from the black dashes and the white gaps.
    Canvas canvas(12, 2, RGB(128, 128, 128));
    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    ASSERT_NE(dot, nullptr);
    HGDIOBJ old = SelectObject(canvas.dc(), dot);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 12, 0);
    // From here the gaps leave the canvas as it was; the first row used the DC's default opaque
    // mode and white background.
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 12, 1);
    std::string row0, row1;
    for (int x = 0; x < 12; ++x) {
        const COLORREF top = GetPixel(canvas.dc(), x, 0);
        row0 += top == kBlack ? '#' : top == kWhite ? 'w' : '.';
        row1 += GetPixel(canvas.dc(), x, 1) == kBlack ? '#' : '.';
    }
    EXPECT_EQ(row0, "###www###www");
    EXPECT_EQ(row1, "###...###...");
    SelectObject(canvas.dc(), old);
    DeleteObject(dot);
}

TEST(Lines, LinesFarOutsideTheBitmapAreClippedWithoutHanging) {
    Canvas canvas(4, 4, kWhite);
    // The span of 4,000,000,000 does not fit in a signed 32-bit int.
    MoveToEx(canvas.dc(), -2000000000, 1, nullptr);
    EXPECT_TRUE(LineTo(canvas.dc(), 2000000000, 1));
    EXPECT_EQ(canvas.CountChanged(), 0);  // cut short long before it reaches the bitmap
    MoveToEx(canvas.dc(), -3, 2, nullptr);
    // Covers x -3 to 9, of which 0 to 3 lie on the bitmap: four pixels.
    LineTo(canvas.dc(), 10, 2);
    EXPECT_EQ(canvas.CountChanged(), 4);
}

TEST(Lines, PatBltInvertsAndCopies) {
    Canvas canvas(4, 2, RGB(0x10, 0x20, 0x30));
    // Each channel becomes 0xFF minus itself, so 0x10 turns into 0xEF. Column 2 is outside the
    // width of 2 and keeps its colour.
    ASSERT_TRUE(PatBlt(canvas.dc(), 0, 0, 2, 2, DSTINVERT));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(0xEF, 0xDF, 0xCF));
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), RGB(0x10, 0x20, 0x30));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // Starting at 4 with width -2 fills columns 2 and 3.
    ASSERT_TRUE(PatBlt(canvas.dc(), 4, 0, -2, 2, PATCOPY));  // negative width: to the left
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 0), kBlack);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), kBlack);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 1, 1, 0x12345678));
}

}  // namespace
