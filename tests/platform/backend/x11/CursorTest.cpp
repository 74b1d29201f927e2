// The cursor on a real X server: hidden is an invisible cursor over our windows (read back with
// XFixes), shown and every way out bring the normal one back; position and warping are on the root.
#include "backend/x11/TestDisplay.h"

#include <X11/extensions/Xfixes.h>

namespace platform::testing {
namespace {

class X11Cursor : public X11Test {
protected:
    // Whether the cursor the server shows now has any visible pixel.
    bool CursorShows() {
        SyncBackend();
        XFixesCursorImage* image = XFixesGetCursorImage(probe);
        if (image == nullptr) {
            ADD_FAILURE() << "no cursor image";
            return false;
        }
        bool shows = false;
        for (int i = 0; i < image->width * image->height; ++i) {
            shows = shows || (image->pixels[i] >> 24) != 0;
        }
        XFree(image);
        return shows;
    }
};

TEST_F(X11Cursor, HiddenOverOurWindowAndBackWhenShown) {
    OpenPopup(0, 0, 300, 200);
    backend->WarpCursor(150, 100);
    EXPECT_TRUE(CursorShows());
    backend->SetCursorVisible(false);
    EXPECT_FALSE(CursorShows());
    backend->SetCursorVisible(true);
    EXPECT_TRUE(CursorShows());
}

TEST_F(X11Cursor, WindowsMadeWhileHiddenHideItToo) {
    backend->SetCursorVisible(false);
    OpenPopup(0, 0, 300, 200);
    backend->WarpCursor(10, 10);
    EXPECT_FALSE(CursorShows());
}

TEST_F(X11Cursor, DestroyingTheWindowBringsItBack) {
    const NativeWindow window = OpenPopup(0, 0, 300, 200);
    backend->WarpCursor(20, 20);
    backend->SetCursorVisible(false);
    ASSERT_FALSE(CursorShows());
    backend->DestroyTopLevel(window);
    EXPECT_TRUE(CursorShows());
}

TEST_F(X11Cursor, DestroyingTheBackendBringsItBack) {
    OpenPopup(0, 0, 300, 200);
    backend->WarpCursor(20, 20);
    backend->SetCursorVisible(false);
    ASSERT_FALSE(CursorShows());
    backend.reset();
    XSync(probe, False);
    XFixesCursorImage* image = XFixesGetCursorImage(probe);
    ASSERT_NE(image, nullptr);
    bool shows = false;
    for (int i = 0; i < image->width * image->height; ++i) shows = shows || image->pixels[i] >> 24;
    XFree(image);
    EXPECT_TRUE(shows);
}

TEST_F(X11Cursor, WarpAndPositionUseScreenCoordinates) {
    for (const POINT target : {POINT{123, 45}, POINT{0, 0}, POINT{639, 479}}) {
        backend->WarpCursor(target.x, target.y);
        const POINT position = backend->CursorPos();
        EXPECT_EQ(position.x, target.x);
        EXPECT_EQ(position.y, target.y);

        Window root = None, child = None;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned state = 0;
        XQueryPointer(probe, DefaultRootWindow(probe), &root, &child, &rootX, &rootY, &x, &y,
                      &state);
        EXPECT_EQ(rootX, target.x);
        EXPECT_EQ(rootY, target.y);
    }
}

}  // namespace
}  // namespace platform::testing
