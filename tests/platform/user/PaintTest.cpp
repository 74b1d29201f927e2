// Painting: update regions, BeginPaint's erase, the class brush, child windows on their
// top-level surface, device contexts from other threads, and presenting to the screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "backend/headless/Headless.h"
#include "pixels/Surface.h"
#include "user/Support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

namespace {

// The DC comes from GetDC on `hwnd`, so x and y count from the corner of that window's own client
// area, for a child as for a top-level window. Reading a child and then its parent therefore shows
// whether both see the same surface.
COLORREF PixelOf(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

}  // namespace

// EXPECT_EQ needs an operator== and RECT, a plain C struct, has none. It stands outside the
// unnamed namespace because gtest's templates find it by argument-dependent lookup, which searches
// the global namespace where RECT is declared.
static bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

TEST(UserPaint, InvalidatedAreasUniteUntilValidated) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 100, 100);
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15}, update;
    // A new window that is not visible starts with nothing to update, so the rectangles below come
    // from the two invalidations alone.
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    // GetUpdateRect gives the bounding box of the region: left is the smaller of 10 and 30, top
    // the smaller of 10 and 5, right 40 and bottom 20.
    EXPECT_EQ(update, (RECT{10, 5, 40, 20}));
    // The strip covers y from 0 up to 10, which takes rows 5 to 9 off `b` and nothing off `a`.
    // What is left starts at y = 10, while its left, right and bottom edges stay.
    RECT top{0, 0, 100, 10};
    ValidateRect(hwnd, &top);
    GetUpdateRect(hwnd, &update, FALSE);
    EXPECT_EQ(update, (RECT{10, 10, 40, 20}));
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    // An area wholly outside the 100 x 100 client area is clipped to nothing and leaves no update
    // behind.
    RECT outside{200, 200, 300, 300};
    InvalidateRect(hwnd, &outside, FALSE);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x777), nullptr, TRUE));
    DestroyWindow(hwnd);
}

TEST(UserPaint, BeginPaintErasesWithTheClassBrushInsideTheUpdateArea) {
    RecordingClass cls(0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 20, 20);
    PAINTSTRUCT paint;
    RECT area{0, 0, 5, 5};
    InvalidateRect(hwnd, &area, TRUE);
    // Drops the messages of the creation, so that the list below holds just what BeginPaint sends.
    TheRecorder().Clear();
    HDC dc = BeginPaint(hwnd, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(paint.rcPaint, area);
    EXPECT_FALSE(paint.fErase);  // the default procedure erased it
    EXPECT_EQ(TheRecorder().Messages(hwnd), std::vector<UINT>{WM_ERASEBKGND});
    EndPaint(hwnd, &paint);
    // The right and bottom edges of a RECT are exclusive: (4, 4) is the last pixel inside the
    // update area and turns white, (5, 5) is the first outside and keeps the black of the
    // untouched surface.
    EXPECT_EQ(PixelOf(hwnd, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(hwnd, 5, 5), RGB(0, 0, 0));
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    InvalidateRect(hwnd, nullptr, FALSE);  // no erase asked for
    TheRecorder().Clear();
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    EXPECT_TRUE(TheRecorder().Of(WM_ERASEBKGND).empty());
    DestroyWindow(hwnd);
}

// With a null class brush DefWindowProcA does not erase, and BeginPaint reports that by leaving
// fErase set, so the painter knows the background is still its own job.
TEST(UserPaint, WithoutAClassBrushTheErasingIsLeftToThePainter) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 20, 20);
    InvalidateRect(hwnd, nullptr, TRUE);
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EXPECT_TRUE(paint.fErase);
    EndPaint(hwnd, &paint);
    DestroyWindow(hwnd);
}

TEST(UserPaint, InvalidatingAParentInvalidatesTheChildrenItCovers) {
    RecordingClass cls;
    HWND parent = cls.Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = cls.Create(WS_CHILD | WS_VISIBLE, 20, 30, 40, 40, parent);
    HWND clipping = cls.Create(WS_POPUP | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND sheltered = cls.Create(WS_CHILD | WS_VISIBLE, 20, 30, 40, 40, clipping);
    // Both children are validated first, so an update found later can only come from invalidating
    // their parents.
    ValidateRect(child, nullptr);
    ValidateRect(sheltered, nullptr);
    RECT area{0, 0, 25, 35}, update;
    InvalidateRect(parent, &area, FALSE);
    InvalidateRect(clipping, &area, FALSE);
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    // The area ends at (25, 35) in the parent and the child begins at (20, 30), so its top left 5
    // x 5 pixels are covered, given in the child's own coordinates. The parent with
    // WS_CLIPCHILDREN passes nothing on to its child.
    EXPECT_EQ(update, (RECT{0, 0, 5, 5}));
    EXPECT_FALSE(GetUpdateRect(sheltered, &update, FALSE));
    DestroyWindow(parent);
    DestroyWindow(clipping);
}

TEST(UserPaint, ChildDrawsAtItsPlaceOnTheTopLevelSurfaceFromAnyThread) {
    RecordingClass cls;
    HWND parent = cls.Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = cls.Create(WS_CHILD | WS_VISIBLE, 10, 20, 30, 30, parent);
    std::thread([&] {
        HDC dc = GetDC(child);
        SetPixel(dc, 1, 1, RGB(0, 0, 255));
        SetPixel(dc, 35, 5, RGB(0, 0, 255));  // beyond the child: clipped
        ReleaseDC(child, dc);
    }).join();
    // The child sits at (10, 20), so its pixel (1, 1) is the parent's (11, 21). The clipped one
    // would have landed on (45, 25), which is inside the parent and so would show there.
    EXPECT_EQ(PixelOf(parent, 11, 21), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(parent, 45, 25), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(child, 1, 1), RGB(0, 0, 255));
    DestroyWindow(parent);
}

TEST(UserPaint, UpdateWindowFromAnotherThreadPaintsOnTheOwnerThread) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    DWORD painter = 0;
    // Returning false leaves WM_PAINT to DefWindowProcA, which validates the window; the hook only
    // notes the thread it runs on.
    TheRecorder().reply = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_PAINT) painter = GetCurrentThreadId();
        return false;
    };
    std::atomic<bool> done{false};
    std::thread other([&] {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        done = true;
    });
    // UpdateWindow on the other thread returns only after this thread has handled the sent
    // WM_PAINT. Joining before pumping would leave both waiting for each other.
    EXPECT_TRUE(usertest::PumpUntil([&] { return done.load(); }));
    other.join();
    EXPECT_EQ(painter, GetCurrentThreadId());
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    DestroyWindow(hwnd);
}

TEST(UserPaint, DrawingReachesTheScreenWhileTheOwnerWaits) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 100, 100, 20, 20);
    usertest::PumpPending();
    HDC dc = GetDC(hwnd);
    SetPixel(dc, 5, 6, RGB(0, 255, 0));
    ReleaseDC(hwnd, dc);
    auto onScreen = [] {
        auto screen = platform::headless::Screen();
        // The window stands at (100, 100), so its pixel (5, 6) is column 105 of row 106. Screen
        // pixels hold red in the high byte and blue in the low one, the reverse of a COLORREF;
        // green reads the same in both.
        return screen && screen->Row(106)[105] == 0x00FF00u;
    };
    EXPECT_TRUE(usertest::PumpUntil(onScreen));
    DestroyWindow(hwnd);
}

TEST(UserPaint, WindowsLeaveTheirLastPictureOnTheScreen) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 300, 300, 20, 20);
    usertest::PumpPending();
    HDC dc = GetDC(hwnd);
    SetPixel(dc, 2, 3, RGB(255, 0, 255));
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);  // before any present was due
    // Nothing is pumped between the drawing and this look, so the picture has to reach the screen
    // through DestroyWindow itself. Pixel (2, 3) of a window at (300, 300) is column 302 of row
    // 303.
    auto screen = platform::headless::Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Row(303)[302], 0xFF00FFu);
}

TEST(UserPaint, ScreenDCDescribesTheScreen) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}
