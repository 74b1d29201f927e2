// Window DCs from GetDC: a window keeps the DC handed back to it for the next GetDC, and that must
// never show: each GetDC draws at the window's place of the moment, with fresh objects selected,
// a DC outlives its window safely, and a DC cannot be released twice.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "user/Support.h"

using usertest::RecordingClass;

namespace {

COLORREF PixelOf(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// Each call takes a DC and hands it back, so the window is left with a kept DC that the next GetDC
// may reuse. The tests below rely on this to bring stale state to light.
void Plot(HWND hwnd, int x, int y, COLORREF colour) {
    HDC dc = GetDC(hwnd);
    SetPixel(dc, x, y, colour);
    ReleaseDC(hwnd, dc);
}

}  // namespace

TEST(UserWindowDC, ChildDrawsAtItsNewPlaceAfterMovingOrResizing) {
    RecordingClass cls;
    HWND parent = cls.Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = cls.Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
    Plot(child, 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(parent, 11, 11), RGB(255, 0, 0));

    // The DC kept from the first Plot belongs to the old place (10, 10). After the move the
    // child's (1, 1) must land on the parent's (51, 41), also when another thread draws.
    MoveWindow(child, 50, 40, 20, 20, FALSE);
    std::thread([&] { Plot(child, 1, 1, RGB(0, 255, 0)); }).join();
    EXPECT_EQ(PixelOf(parent, 51, 41), RGB(0, 255, 0));

    MoveWindow(child, 50, 40, 5, 5, FALSE);
    Plot(child, 10, 1, RGB(0, 0, 255));  // beyond the smaller child: clipped
    // The child's (10, 1) would be (60, 41) in the parent, but the child is only 5 wide now.
    // Growing it back to 20 must widen the clipping again, so the same plot then shows.
    EXPECT_EQ(PixelOf(parent, 60, 41), RGB(0, 0, 0));
    MoveWindow(child, 50, 40, 20, 20, FALSE);
    Plot(child, 10, 1, RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(parent, 60, 41), RGB(0, 0, 255));
    DestroyWindow(parent);
}

TEST(UserWindowDC, ResizedTopLevelWindowDrawsOnItsNewSurface) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    Plot(hwnd, 1, 1, RGB(255, 0, 0));
    MoveWindow(hwnd, 0, 0, 100, 80, FALSE);
    // (90, 70) lies outside the old 10 x 10 surface, so a DC still bound to that one would lose
    // the pixel. The resize also has to carry the old picture over, which the red pixel shows.
    Plot(hwnd, 90, 70, RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(hwnd, 90, 70), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(hwnd, 1, 1), RGB(255, 0, 0));
    DestroyWindow(hwnd);
}

TEST(UserWindowDC, EachGetDCStartsWithTheDefaultObjects) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    HDC dc = GetDC(hwnd);
    // SelectObject returns the object it replaces, here the default white brush. The DC is
    // released with the black brush still selected, and the next GetDC must not show it.
    EXPECT_EQ(SelectObject(dc, black), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    dc = GetDC(hwnd);
    EXPECT_EQ(SelectObject(dc, black), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    DestroyWindow(hwnd);
}

TEST(UserWindowDC, ReleasingTwiceOrAnUnknownDCFails) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 0);
    // Neither a made-up handle nor a null one counts as a window DC, and the failed releases must
    // not disturb the DC the window keeps.
    EXPECT_EQ(ReleaseDC(hwnd, reinterpret_cast<HDC>(0x1234)), 0);
    EXPECT_EQ(ReleaseDC(hwnd, nullptr), 0);
    Plot(hwnd, 2, 2, RGB(9, 9, 9));  // the window's DC still works
    EXPECT_EQ(PixelOf(hwnd, 2, 2), RGB(9, 9, 9));
    DestroyWindow(hwnd);
}

TEST(UserWindowDC, TwoDCsAtOnceAndAReleaseNamingAnotherWindow) {
    RecordingClass cls;
    HWND a = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HWND b = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HDC first = GetDC(a);
    HDC second = GetDC(a);
    // `first` is still out, so the second GetDC cannot hand out the same DC. Both draw on the one
    // surface of the window, so a pixel set through one is read through the other.
    ASSERT_NE(first, second);
    SetPixel(second, 3, 3, RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(first, 3, 3), RGB(1, 2, 3));
    // The release goes by the DC and not by the window named with it: `first` is given back though
    // `b` never owned it, which is why releasing it again under `a` fails.
    EXPECT_EQ(ReleaseDC(b, first), 1);
    EXPECT_EQ(ReleaseDC(a, second), 1);
    EXPECT_EQ(ReleaseDC(a, first), 0);
    EXPECT_EQ(PixelOf(a, 3, 3), RGB(1, 2, 3));
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(UserWindowDC, DCOutlivesItsWindowSafely) {
    RecordingClass cls;
    // Runs once with a window's very first DC and once with one taken after an earlier DC was
    // handed back, since the two may come by different ways.
    for (bool usedBefore : {false, true}) {
        HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
        if (usedBefore) Plot(hwnd, 0, 0, RGB(1, 1, 1));
        HDC dc = GetDC(hwnd);
        ASSERT_NE(dc, nullptr);
        DestroyWindow(hwnd);
        EXPECT_NE(SetPixel(dc, 1, 1, RGB(255, 255, 255)), CLR_INVALID);  // the surface lives on
        // The release still succeeds once although the window is gone; after that the handle is
        // spent, and GetDC on the dead window gives null.
        EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
        EXPECT_EQ(ReleaseDC(hwnd, dc), 0);
        EXPECT_EQ(GetDC(hwnd), nullptr);
    }
}

// Here the DC is handed back before the window is destroyed, unlike in the test above, so it is
// the window's to take along. The handle then answers 0 both as a device context and to a release.
TEST(UserWindowDC, ParkedDCGoesWithItsWindow) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    DestroyWindow(hwnd);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);  // no longer a DC
    EXPECT_EQ(ReleaseDC(hwnd, dc), 0);
}
