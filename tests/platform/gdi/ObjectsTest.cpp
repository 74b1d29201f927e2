// Stock objects, selection and deletion, object descriptions and device capabilities.
#include "gdi/ScreenScope.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the life of GDI handles from creation through selection to deletion, and what device
// capabilities report for two screen depths. Handles are passed to calls in good, busy, deleted
// and wrong-kind states, and the return values show whether the call accepted them. The rule
// running through the tests is that an object selected into a DC cannot be deleted until it is
// selected out or the DC is gone. The last tests fill the handle tables to their limit and then
// empty them again, since the tables are shared by the whole process.
TEST(GdiStockObjects, BrushesAndPensHaveTheirColours) {
    const struct {
        int stock;
        UINT style;
        COLORREF colour;
    } brushes[] = {
        {WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
        {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
        {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, BS_NULL, 0}};
    for (const auto& b : brushes) {
        HGDIOBJ object = GetStockObject(b.stock);
        ASSERT_NE(object, nullptr) << b.stock;
        EXPECT_EQ(GetObjectType(object), static_cast<DWORD>(OBJ_BRUSH));
        LOGBRUSH description{};
        // On success GetObjectA returns the number of bytes it wrote, so comparing with the full
        // size also proves that the description was filled.
        ASSERT_EQ(GetObjectA(object, sizeof description, &description),
                  static_cast<int>(sizeof description));
        EXPECT_EQ(description.lbStyle, b.style) << b.stock;
        EXPECT_EQ(description.lbColor, b.colour) << b.stock;
        // Asking again must give the same handle, because other tests compare SelectObject's
        // result with GetStockObject directly.
        EXPECT_EQ(GetStockObject(b.stock), object);
    }
    const struct {
        int stock;
        COLORREF colour;
    } pens[] = {{WHITE_PEN, RGB(255, 255, 255)}, {BLACK_PEN, RGB(0, 0, 0)}};
    for (const auto& p : pens) {
        LOGPEN description{};
        ASSERT_EQ(GetObjectA(GetStockObject(p.stock), sizeof description, &description),
                  static_cast<int>(sizeof description));
        EXPECT_EQ(description.lopnColor, p.colour);
        EXPECT_EQ(description.lopnStyle, static_cast<UINT>(PS_SOLID));
    }
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), static_cast<DWORD>(OBJ_PAL));
    // Indices below and above the stock range give null and not some neighbouring object.
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(999), nullptr);
}

// Deleting a stock object reports success but has no effect, so code that deletes whatever brush
// it holds does no harm to other users of the shared handle.
TEST(GdiStockObjects, DeletingOneSucceedsAndKeepsIt) {
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetObjectType(black), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(GdiObjects, ABitmapGoesIntoOneMemoryDcAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
    // The DC's own default bitmap comes back here. It is kept because selecting it again is how
    // the test bitmap is released from this DC.
    HGDIOBJ original = SelectObject(first, bitmap);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(GetObjectType(original), static_cast<DWORD>(OBJ_BITMAP));
    // The bitmap still sits in the first DC, so both a second selection and a deletion are
    // refused. Once the original is back in the first DC, the second one accepts the bitmap.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(first, original), bitmap);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(second));  // deleting the DC lets the bitmap go
    EXPECT_TRUE(DeleteObject(bitmap));
    // The handle died with the deletion above: a second delete fails and the object type reads as
    // 0.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_FALSE(DeleteDC(first));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousBrushAndPen) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    // A new DC starts with the white stock brush and the black stock pen, so those are the first
    // previous objects.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    // Refused while selected; putting a stock brush in its place frees it for the deletion two
    // lines on.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // The pen is still selected at this point. Deleting the DC releases it, and the pen can be
    // deleted only after that.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(GdiObjects, BadHandlesAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The address of a local int is readable memory but was never handed out as a handle, so each
    // call has to look the handle up and not trust what it points to.
    int notAnObject = 0;
    EXPECT_EQ(SelectObject(dc, &notAnObject), nullptr);
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)),
              nullptr);  // palettes need SelectPalette
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(&notAnObject));
    // The size says 100 bytes but the buffer is a single int, so the refusal must come before
    // anything is written.
    EXPECT_EQ(GetObjectA(&notAnObject, 100, &notAnObject), 0);
    EXPECT_FALSE(DeleteDC(nullptr));
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(&notAnObject)));
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
    // A null argument is accepted elsewhere here as meaning the screen, but a bad handle is not
    // treated as null.
    EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(&notAnObject)), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, CompatibleBitmapSizes) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 4), nullptr);
    // That is 10,000,000,000 pixels, more than a 32-bit count can hold; the call must fail and not
    // wrap to a smaller size.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
    // A zero width is no error: the result is a 1 by 1 bitmap, and the height of 5 is dropped as
    // well.
    HBITMAP empty = CreateCompatibleBitmap(dc, 0, 5);
    ASSERT_NE(empty, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(empty, sizeof description, &description),
              static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBits, nullptr);
    EXPECT_EQ(GetObjectA(empty, 4, &description), 0);  // too small a buffer
    // With a null buffer GetObjectA returns the size it would need.
    EXPECT_EQ(GetObjectA(empty, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    EXPECT_TRUE(DeleteObject(empty));
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiDeviceCaps, TrueColourDisplay) {
    ScreenScope screen(1024, 768, 32);
    REQUIRE_HEADLESS_SCREEN(screen);
    HDC dc = CreateCompatibleDC(nullptr);
    // The sizes in millimetres follow from 96 dots per inch: 1024 * 25.4 / 96 is 270.9, rounded to
    // 271, and 768 gives 203.2, rounded to 203. NUMCOLORS is -1 because the depth is above 8 bits,
    // and the unknown index 12345 yields 0.
    const struct {
        int index;
        int value;
    } cases[] = {{BITSPIXEL, 32},  {PLANES, 1},      {HORZRES, 1024}, {VERTRES, 768},
                 {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZSIZE, 271}, {VERTSIZE, 203},
                 {SIZEPALETTE, 0}, {NUMRESERVED, 0}, {NUMCOLORS, -1}, {TECHNOLOGY, DT_RASDISPLAY},
                 {12345, 0}};
    for (const auto& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT, 0);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiDeviceCaps, PaletteDisplay) {
    ScreenScope screen(640, 480, 8);
    REQUIRE_HEADLESS_SCREEN(screen);
    HDC dc = CreateCompatibleDC(nullptr);
    // With 8 bits there are 256 system entries, of which 20 are reserved for static colours;
    // NUMCOLORS reports those 20.
    const struct {
        int index;
        int value;
    } cases[] = {{BITSPIXEL, 8},     {PLANES, 1},       {HORZRES, 640}, {VERTRES, 480},
                 {SIZEPALETTE, 256}, {NUMRESERVED, 20}, {NUMCOLORS, 20}};
    for (const auto& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_TRUE(DeleteDC(dc));
}

}  // namespace

// A new object may take the memory, and the table slot, of one just deleted: the old handle must
// not reach it.
TEST(GdiObjects, AStaleHandleStaysDeadWhenANewObjectTakesItsPlace) {
    HBRUSH old = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(old));
    HBRUSH fresh = CreateSolidBrush(RGB(4, 5, 6));
    ASSERT_NE(fresh, nullptr);
    // Even if the slot or memory is reused, the handle value must differ, or the old handle would
    // reach the new brush.
    EXPECT_NE(fresh, old);
    LOGBRUSH description{};
    EXPECT_EQ(GetObjectA(old, sizeof description, &description), 0);
    EXPECT_EQ(GetObjectType(old), 0u);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, old), nullptr);
    EXPECT_FALSE(DeleteObject(old));
    // The failed calls through the old handle must have left the new brush intact.
    ASSERT_EQ(GetObjectA(fresh, sizeof description, &description),
              static_cast<int>(sizeof description));
    EXPECT_EQ(description.lbColor, RGB(4, 5, 6));
    EXPECT_TRUE(DeleteObject(fresh));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, AStaleDcDrawsNothingWhenANewDcTakesItsPlace) {
    HDC old = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(old));
    HDC fresh = CreateCompatibleDC(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // A stale DC answers CLR_INVALID for pixels, and 0 or FALSE for the other calls.
    EXPECT_EQ(SetPixel(old, 0, 0, RGB(9, 9, 9)), CLR_INVALID);
    EXPECT_EQ(GetPixel(old, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetObjectType(old), 0u);
    EXPECT_EQ(GetDeviceCaps(old, BITSPIXEL), 0);
    EXPECT_FALSE(DeleteDC(old));
    // Still black, so the SetPixel through the old handle did not land in the new DC's one-pixel
    // bitmap. The write that follows shows that this DC does work.
    EXPECT_EQ(GetPixel(fresh, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(SetPixel(fresh, 0, 0, RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_TRUE(DeleteDC(fresh));
}

// A handle of one kind handed to a call that wants another finds nothing.
TEST(GdiObjects, ADcIsNoObjectAndAnObjectIsNoDc) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // DCs go through DeleteDC and other objects through DeleteObject. The type check further down
    // shows that the DC survived the wrong call.
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(brush)));
    EXPECT_EQ(SetPixel(reinterpret_cast<HDC>(brush), 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteDC(dc));
}

// GDI's handle tables are bounded, as a process's GDI quota is: past it creation fails the Win32
// way, and deleting objects makes room again.
TEST(GdiObjects, AFullObjectTableFailsWithTheLastError) {
    std::vector<HBRUSH> brushes;
    HBRUSH brush;
    while ((brush = CreateSolidBrush(RGB(1, 2, 3))) != nullptr) {
        brushes.push_back(brush);
        // Stops the loop if creation never fails.
        ASSERT_LT(brushes.size(), 1000000u);
    }
    // Read straight after the failed creation, before another call can change the error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // Pens and brushes draw on the same limit, so a table full of brushes has no room for a pen,
    // and deleting one brush is enough to make room.
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
    ASSERT_FALSE(brushes.empty());
    EXPECT_TRUE(DeleteObject(brushes.back()));
    brushes.pop_back();
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_NE(pen, nullptr);
    EXPECT_TRUE(DeleteObject(pen));
    // Gives the slots back, as later tests in this process need them.
    for (HBRUSH each : brushes) EXPECT_TRUE(DeleteObject(each));
}

TEST(GdiObjects, AFullDcTableFailsWithTheLastError) {
    std::vector<HDC> dcs;
    HDC dc;
    while ((dc = CreateCompatibleDC(nullptr)) != nullptr) {
        dcs.push_back(dc);
        ASSERT_LT(dcs.size(), 1000000u);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    for (HDC each : dcs) EXPECT_TRUE(DeleteDC(each));
    // After the table is emptied a new DC must be fully usable, with a bitmap that takes a pixel.
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(9, 9, 9)), RGB(9, 9, 9));
    EXPECT_TRUE(DeleteDC(dc));
}
