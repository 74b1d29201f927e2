// The window manager's icon on a real X server: _NET_WM_ICON as CARDINALs, width, height and
// the ARGB pixels of each size in turn.
#include "backend/x11/TestDisplay.h"

#include <X11/Xatom.h>

#include <vector>

namespace platform::testing {
namespace {

// The backend sets the icon and the probe reads the property back as a window manager would.
// IconProperty flattens it to 32-bit values, so a test can check each picture's width, height and
// pixels by index.
class X11Icon : public X11Test {
protected:
    // The window's _NET_WM_ICON as 32-bit values; empty when it has none.
    std::vector<std::uint32_t> IconProperty(NativeWindow window) {
        SyncBackend();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<std::uint32_t> values;
        // The length counts 32-bit units, so up to 1048576 values are read, far more than the
        // 65796 used here; after being 0 confirms that nothing was cut off.
        if (XGetWindowProperty(probe, window, XInternAtom(probe, "_NET_WM_ICON", False), 0, 1 << 20,
                               False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            EXPECT_EQ(format, 32);
            EXPECT_EQ(after, 0u);
            // Xlib hands out format 32 as longs, which may have 64 bits; each is cut down to its
            // 32-bit value.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                values.push_back(static_cast<std::uint32_t>(longs[i]));
            XFree(data);
        }
        return values;
    }

    // One colour but for the first pixel, which marks where a picture's pixels start in the
    // property.
    static IconPicture Picture(int side, std::uint32_t first) {
        IconPicture picture{side, side, std::vector<std::uint32_t>(side * side, 0xFF102030u)};
        picture.argb[0] = first;
        return picture;
    }
};

TEST_F(X11Icon, EverySizeGoesToTheWindowManagerAndNoneRemovesIt) {
    TopLevelStyle style;
    style.width = 100;
    style.height = 80;
    style.title = "Icon";
    const NativeWindow window = OpenWindow(style);
    EXPECT_TRUE(IconProperty(window).empty());

    // The large picture is beyond the core protocol's request size without BIG-REQUESTS.
    backend->SetTopLevelIcon(window, {Picture(16, 0x80FF0000u), Picture(256, 0xFF00FF00u)});
    const std::vector<std::uint32_t> values = IconProperty(window);
    ASSERT_EQ(values.size(), 2u + 16 * 16 + 2u + 256 * 256);
    EXPECT_EQ(values[0], 16u);
    EXPECT_EQ(values[1], 16u);
    EXPECT_EQ(values[2], 0x80FF0000u);
    EXPECT_EQ(values[3], 0xFF102030u);
    // The first picture takes 2 + 256 = 258 values, so the second one's width is at index 258.
    const std::size_t second = 2 + 16 * 16;
    EXPECT_EQ(values[second], 256u);
    EXPECT_EQ(values[second + 1], 256u);
    EXPECT_EQ(values[second + 2], 0xFF00FF00u);
    EXPECT_EQ(values.back(), 0xFF102030u);

    backend->SetTopLevelIcon(window, {});
    EXPECT_TRUE(IconProperty(window).empty());
}

TEST_F(X11Icon, AWindowThatIsGoneIsLeftAlone) {
    TopLevelStyle style;
    style.width = 10;
    style.height = 10;
    const NativeWindow window = OpenWindow(style);
    backend->DestroyTopLevel(window);
    backend->SetTopLevelIcon(window, {Picture(16, 0)});
    // Makes the server handle the requests now, so that an error about the destroyed window would
    // show within this test.
    SyncBackend();
}

}  // namespace
}  // namespace platform::testing
