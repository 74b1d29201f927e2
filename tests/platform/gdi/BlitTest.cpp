// BitBlt: copies between memory DCs and within one, clipped by both DCs, against a plain
// pixel-by-pixel model; and the calls it refuses.
#include "gdi/ReferenceImage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gditest::Canvas;

// Its red of 1 is below the pattern's lowest red of 10, so an untouched pixel cannot pass for a
// copied one.
constexpr COLORREF kBackground = RGB(1, 2, 3);

// A pattern no shift maps onto itself.
COLORREF PatternAt(int x, int y) {
    // Red gives the column and green the row, so on the 12 by 9 canvases each pixel has a colour
    // of its own and a copy that is off by one shows.
    return RGB(10 + x, 100 + y, (x * 7 + y * 13) & 0xFF);
}

void Paint(const Canvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) SetPixel(canvas.dc(), x, y, PatternAt(x, y));
}

// Row by row from the top, so pixel (x, y) is at y * width + x, the index that Expected uses.
std::vector<COLORREF> PixelsOf(const Canvas& canvas) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(GetPixel(canvas.dc(), x, y));
    return pixels;
}

// What the copy should leave: each target pixel whose source lies inside the source takes it.
std::vector<COLORREF> Expected(const std::vector<COLORREF>& before,
                               const std::vector<COLORREF>& source, int width, int height, int x,
                               int y, int copyWidth, int copyHeight, int sourceX, int sourceY) {
    // Reads come from source and writes go to after, so passing one vector as both before and
    // source models a copy that reads everything first. Both canvases must have the given width
    // and height.
    std::vector<COLORREF> after = before;
    for (int j = 0; j < copyHeight; ++j)
        for (int i = 0; i < copyWidth; ++i) {
            const int tx = x + i, ty = y + j, sx = sourceX + i, sy = sourceY + j;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            // A target pixel without a source keeps its colour. With source (-3, 4) on 12 by 9,
            // columns 0 to 2 and rows 5 to 8 stay, and (3, 0) takes (0, 4).
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
            after[ty * width + tx] = source[sy * width + sx];
        }
    return after;
}

struct Copy {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
};

// The sizes are for 12 by 9 canvases. PastTheTargetsEdges is cut on both sides: it fills columns 0
// to 9 of rows 6 to 8 from source columns 2 to 11, and columns 10 and 11 stay because their source
// would be 12 and 13. FarOutside stays below the largest int even after adding its width.
const Copy kCopies[] = {
    {"Whole", 0, 0, 12, 9, 0, 0},
    {"InsideShifted", 3, 2, 5, 4, 1, 1},
    {"PastTheTargetsEdges", -2, 6, 20, 20, 0, 0},
    {"FromPastTheSourcesEdges", 0, 0, 12, 9, -3, 4},
    {"OneRow", 0, 8, 12, 1, 0, 0},
    {"Empty", 2, 2, 0, 5, 0, 0},
    {"FarOutside", 2000000000, 0, 10, 10, 0, 0},
};

class BitBltCopies : public ::testing::TestWithParam<Copy> {};

TEST_P(BitBltCopies, BetweenTwoDCsAsPixelByPixel) {
    const Copy& c = GetParam();
    Canvas source(12, 9, kBackground), target(12, 9, kBackground);
    Paint(source);
    // Has to be worked out before the BitBlt, since PixelsOf reads the target as it is at that
    // moment.
    const std::vector<COLORREF> expected = Expected(PixelsOf(target), PixelsOf(source), 12, 9, c.x,
                                                    c.y, c.width, c.height, c.sourceX, c.sourceY);
    ASSERT_TRUE(BitBlt(target.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY,
                       SRCCOPY));
    EXPECT_EQ(PixelsOf(target), expected);
}

TEST_P(BitBltCopies, WithinOneDCAsIfReadFirst) {
    const Copy& c = GetParam();
    Canvas canvas(12, 9, kBackground);
    Paint(canvas);
    const std::vector<COLORREF> before = PixelsOf(canvas);
    ASSERT_TRUE(BitBlt(canvas.dc(), c.x, c.y, c.width, c.height, canvas.dc(), c.sourceX, c.sourceY,
                       SRCCOPY));
    EXPECT_EQ(PixelsOf(canvas),
              Expected(before, before, 12, 9, c.x, c.y, c.width, c.height, c.sourceX, c.sourceY));
}

INSTANTIATE_TEST_SUITE_P(Copies, BitBltCopies, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<Copy>& info) {
                             return std::string(info.param.name);
                         });

// Shifts of up to two pixels keep the 6 by 4 block inside the canvas, between columns 1 and 10 and
// rows 1 and 8, so nothing is clipped. Copying in the wrong order for a direction would read
// pixels already overwritten.
TEST(BitBltOverlap, EveryDirectionWithinOneDC) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            Canvas canvas(12, 9, kBackground);
            Paint(canvas);
            const std::vector<COLORREF> before = PixelsOf(canvas);
            ASSERT_TRUE(BitBlt(canvas.dc(), 3 + dx, 3 + dy, 6, 4, canvas.dc(), 3, 3, SRCCOPY));
            EXPECT_EQ(PixelsOf(canvas), Expected(before, before, 12, 9, 3 + dx, 3 + dy, 6, 4, 3, 3))
                << "shift " << dx << ", " << dy;
        }
}

TEST(BitBltRefuses, BadHandlesNegativeSizesAndUnknownOperations) {
    Canvas canvas(4, 4, kBackground);
    // Cleared so that the code read below must come from the refused call.
    SetLastError(0);
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 2, 2, reinterpret_cast<HDC>(0x1230), 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, -2, 2, canvas.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 2, 2, canvas.dc(), 0, 0, 0x12345678));
    // An operation without a source is PatBlt's, and needs none.
    EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 2, 2, NULL, 0, 0, BLACKNESS));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(0, 0, 0));
    // The first pixel past the 2 by 2 block on the diagonal, so the width and height do not
    // include their end.
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), kBackground);
}

}  // namespace
