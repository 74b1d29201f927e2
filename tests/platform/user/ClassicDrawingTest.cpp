// The classic look: system colours and their brushes, DrawEdge's rings, DrawFocusRect's dots,
// FrameRect and InvertRect, against exact pixels and small reference pictures.
#include "gdi/ReferenceImage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using gditest::Canvas;

// The classic button face colour, used as the canvas background so that untouched pixels look like
// a dialog's surface.
const COLORREF kFace = RGB(192, 192, 192);

TEST(SystemColours, ClassicGreyScheme) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_3DHILIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(192, 192, 192));
}

TEST(SystemColours, BrushesHaveTheColourAndSurviveDeleteObject) {
    for (int index : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_HIGHLIGHT, COLOR_3DSHADOW}) {
        HBRUSH brush = GetSysColorBrush(index);
        ASSERT_NE(brush, nullptr);
        // Asking again gives the same handle: the brush is shared and belongs to the system.
        // DeleteObject on it reports success, yet the object must remain a usable brush
        // afterwards.
        EXPECT_EQ(GetSysColorBrush(index), brush);
        LOGBRUSH described{};
        ASSERT_EQ(GetObjectA(brush, sizeof described, &described),
                  static_cast<int>(sizeof described));
        EXPECT_EQ(described.lbColor, GetSysColor(index));
        EXPECT_TRUE(DeleteObject(brush));
        EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    }
    // Indexes below and above the range of system colours give null.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(1000), nullptr);
}

// The canvas row by row as letters: W white, L light, F face, S shadow, K black, ? other.
std::string Letters(const Canvas& canvas) {
    std::string out;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF c = GetPixel(canvas.dc(), x, y);
            // The light colour is tested before the face. Were the two equal, face pixels would
            // come out as L and the pictures that expect F would fail.
            out += c == RGB(255, 255, 255)           ? 'W'
                   : c == GetSysColor(COLOR_3DLIGHT) ? 'L'
                   : c == kFace                      ? 'F'
                   : c == RGB(128, 128, 128)         ? 'S'
                   : c == RGB(0, 0, 0)               ? 'K'
                                                     : '?';
        }
        out += '\n';
    }
    return out;
}

// An edge style with the 5 by 5 picture it must give, one letter for each pixel and one line for
// each row, as Letters writes it.
struct EdgeCase {
    const char* name;
    UINT edge;
    const char* letters;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawEdgeRings : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DrawEdgeRings, RingsInTheSystemColours) {
    // Two rings of one pixel each leave a single pixel in the middle of a 5 by 5 canvas. BF_MIDDLE
    // is not passed, so that pixel must keep the background.
    Canvas canvas(5, 5, kFace);
    RECT rect{0, 0, 5, 5};
    ASSERT_TRUE(DrawEdge(canvas.dc(), &rect, GetParam().edge, BF_RECT));
    EXPECT_EQ(Letters(canvas), GetParam().letters);
}

// The corners where two colours meet go to the right and bottom sides: the top row of the raised
// edge ends in K, and its bottom row is K throughout. With a single ring, as in the last case, the
// inner 3 by 3 pixels stay untouched.
const EdgeCase kEdges[] = {
    {"Raised", EDGE_RAISED,
     "LLLLK\n"
     "LWWSK\n"
     "LWFSK\n"
     "LSSSK\n"
     "KKKKK\n"},
    {"Sunken", EDGE_SUNKEN,
     "SSSSW\n"
     "SKKLW\n"
     "SKFLW\n"
     "SLLLW\n"
     "WWWWW\n"},
    {"Etched", EDGE_ETCHED,
     "SSSSW\n"
     "SWWSW\n"
     "SWFSW\n"
     "SSSSW\n"
     "WWWWW\n"},
    {"RaisedInnerOnly", BDR_RAISEDINNER,
     "WWWWS\n"
     "WFFFS\n"
     "WFFFS\n"
     "WFFFS\n"
     "SSSSS\n"},
};

INSTANTIATE_TEST_SUITE_P(Edges, DrawEdgeRings, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawEdgeSides, AdjustShrinksByTheSidesDrawnAndMiddleFills) {
    Canvas canvas(8, 6, RGB(255, 0, 0));
    RECT rect{0, 0, 8, 6};
    // Both rings are drawn on four sides, so BF_ADJUST moves each side in by 2: 0, 0, 8, 6 becomes
    // 2, 2, 6, 4. The red canvas makes the fill by BF_MIDDLE visible at (3, 3).
    ASSERT_TRUE(DrawEdge(canvas.dc(), &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 6);
    EXPECT_EQ(rect.bottom, 4);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), kFace);
    RECT top{0, 0, 8, 6};
    // With one ring and the top side alone, the top moves by 1 and the sides not drawn keep their
    // place.
    DrawEdge(canvas.dc(), &top, BDR_RAISEDOUTER, BF_TOP | BF_ADJUST);
    EXPECT_EQ(top.top, 1);
    EXPECT_EQ(top.left, 0);
    EXPECT_EQ(top.bottom, 6);
}

TEST(DrawEdgeSides, RaisedButtonMatchesItsReference) {
    Canvas canvas(20, 12, RGB(255, 0, 255));
    // Leaves a margin of one pixel in the magenta background, so drawing outside the rectangle
    // would show in the comparison.
    RECT rect{1, 1, 19, 11};
    DrawEdge(canvas.dc(), &rect, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    RECT sunken{4, 4, 16, 9};
    DrawEdge(canvas.dc(), &sunken, EDGE_SUNKEN, BF_RECT);
    EXPECT_TRUE(gditest::MatchesReference(canvas, "edges.png"));
}

TEST(FocusRect, DotsEveryOtherPixelAndTwiceRestores) {
    Canvas canvas(7, 5, kFace);
    // Right and bottom are exclusive, so the frame covers columns 1 to 5 and rows 1 to 4. Dots
    // fall where x + y is even: (1, 1), (3, 1) and (5, 1) in the first row, but (2, 4) and (4, 4)
    // in the last.
    RECT rect{1, 1, 6, 5};
    ASSERT_TRUE(DrawFocusRect(canvas.dc(), &rect));
    std::string dots;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) dots += GetPixel(canvas.dc(), x, y) == kFace ? '.' : '#';
        dots += '\n';
    }
    EXPECT_EQ(dots,
              ".......\n"
              ".#.#.#.\n"
              ".......\n"  // (1, 2) and (5, 2) fall between the dots
              ".#...#.\n"
              "..#.#..\n");
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(63, 63, 63));  // grey inverted
    EXPECT_TRUE(gditest::MatchesReference(canvas, "focus.png"));
    // Each dot inverts the pixel below it, 192 to 63 and then 63 back to 192, so a second call
    // with the same rectangle erases the first.
    DrawFocusRect(canvas.dc(), &rect);
    EXPECT_EQ(canvas.CountChanged(), 0);
}

TEST(FrameAndInvert, FrameRectDrawsTheBorderInTheBrush) {
    Canvas canvas(5, 4, RGB(255, 255, 255));
    RECT rect{0, 0, 5, 4};
    ASSERT_TRUE(FrameRect(canvas.dc(), &rect, GetSysColorBrush(COLOR_3DSHADOW)));
    // The border of a 5 by 4 rectangle, one pixel wide: two rows of 5 and two more pixels in each
    // of the 2 rows between, 14 in all.
    EXPECT_EQ(canvas.CountChanged(), 14);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), RGB(255, 255, 255));
    ASSERT_TRUE(InvertRect(canvas.dc(), &rect));
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), RGB(0, 0, 0));
    // The frame's grey of 128 inverts to 255 - 128 = 127, while the white inside turns black.
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(127, 127, 127));
}

}  // namespace
