// Rectangle helpers.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Compares all four edges, and takes the expected ones as plain numbers so that a check reads as
// left, top, right, bottom.
bool Is(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

TEST(Rect, IntersectRect) {
    const struct {
        RECT a, b;
        BOOL result;
        RECT expected;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},  // edges only touch
        {{0, 0, 10, 10}, {2, 2, 3, 3}, TRUE, {2, 2, 3, 3}},
        {{0, 0, 10, 10}, {5, 5, 5, 8}, FALSE, {0, 0, 0, 0}},  // empty
        {{-5, -5, 0, 0}, {-10, -10, -2, -1}, TRUE, {-5, -5, -2, -1}},
    };
    for (const auto& c : cases) {
        // Starting from 7s shows that the call writes its output even when it returns FALSE:
        // without an overlap the result must be all zeros, not the old contents.
        RECT out{7, 7, 7, 7};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
        EXPECT_TRUE(EqualRect(&out, &c.expected));
    }
}

// An empty operand adds nothing to the union: {3, 3, 3, 9} has no width, so joined with {1, 1, 2,
// 2} it leaves {1, 1, 2, 2} and does not stretch the bottom to 9. Only two empty operands give
// FALSE.
TEST(Rect, UnionRect) {
    const struct {
        RECT a, b;
        BOOL result;
        RECT expected;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {0, 0, 15, 15}},
        {{0, 0, 0, 0}, {5, 5, 15, 15}, TRUE, {5, 5, 15, 15}},
        {{1, 1, 2, 2}, {3, 3, 3, 9}, TRUE, {1, 1, 2, 2}},
        {{0, 0, 0, 0}, {4, 4, 4, 4}, FALSE, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        RECT out{7, 7, 7, 7};
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.result);
        EXPECT_TRUE(EqualRect(&out, &c.expected));
    }
}

TEST(Rect, SettingMovingAndTesting) {
    RECT r;
    EXPECT_TRUE(SetRect(&r, 1, 2, 5, 7));
    EXPECT_TRUE(Is(r, 1, 2, 5, 7));
    EXPECT_FALSE(IsRectEmpty(&r));
    EXPECT_TRUE(OffsetRect(&r, 10, -2));
    EXPECT_TRUE(Is(r, 11, 0, 15, 5));
    // Each edge moves outward: 11 - 1 = 10, 0 - 2 = -2, 15 + 1 = 16 and 5 + 2 = 7.
    EXPECT_TRUE(InflateRect(&r, 1, 2));
    EXPECT_TRUE(Is(r, 10, -2, 16, 7));
    // Negative amounts shrink the box to {13, 2, 13, 3}. It is still one pixel high but has no
    // width, which is enough to be empty.
    EXPECT_TRUE(InflateRect(&r, -3, -4));
    EXPECT_TRUE(IsRectEmpty(&r));
    RECT copy;
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(EqualRect(&copy, &r));
    EXPECT_TRUE(SetRectEmpty(&copy));
    EXPECT_TRUE(Is(copy, 0, 0, 0, 0));
    EXPECT_TRUE(IsRectEmpty(&copy));
}

TEST(Rect, PtInRectExcludesRightAndBottom) {
    const RECT r{0, 0, 10, 5};
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    // (9, 4) is the last point inside a 10 by 5 rectangle; one step right or down is outside.
    EXPECT_TRUE(PtInRect(&r, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 5}));
    EXPECT_FALSE(PtInRect(&r, POINT{-1, 0}));
}

TEST(Rect, NullPointersFail) {
    RECT r{0, 0, 1, 1};
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(SetRectEmpty(nullptr));
    EXPECT_FALSE(CopyRect(nullptr, &r));
    EXPECT_FALSE(CopyRect(&r, nullptr));
    // A null rectangle counts as empty, so this is the one call here that answers TRUE.
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(EqualRect(&r, nullptr));
    EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
    EXPECT_FALSE(UnionRect(nullptr, &r, &r));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

}  // namespace
