// The display GDI follows while the screen changes under a drawing thread: every DC made meanwhile
// reports one of the screens, the thread that changed the screen sees its own change at once, and
// once the changes stop every new DC is of the last screen. Under ThreadSanitizer this also shows
// that no reader races the change.
#include "gdi/ScreenScope.h"

#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

struct Shape {
    int width;
    int height;
    int bits;
};

constexpr Shape kTrueColour{640, 480, 32};
constexpr Shape kPalette{800, 600, 8};

void Reconfigure(const Shape& shape) {
    platform::ScreenInfo screen;
    screen.width = shape.width;
    screen.height = shape.height;
    screen.bitsPerPixel = shape.bits;
    platform::headless::Reconfigure(screen);
}

// What a DC made now says of its display; `palette` is whether it was made for a palette device.
struct Seen {
    int width = 0;
    bool palette = false;
};

Seen MakeAndLook() {
    HDC dc = CreateCompatibleDC(nullptr);
    Seen seen;
    seen.width = GetDeviceCaps(dc, HORZRES);
    seen.palette = (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetPixel(dc, 1, 1, RGB(200, 100, 50));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return seen;
}

TEST(DisplayFollowing, ADrawingThreadSeesWholeScreensWhileTheScreenChanges) {
    ScreenScope scope(kTrueColour.width, kTrueColour.height, kTrueColour.bits);
    REQUIRE_HEADLESS_SCREEN(scope);
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::atomic<int> unknownWidths{0};
    std::thread drawing([&] {
        while (!stop.load()) {
            const Seen seen = MakeAndLook();
            if (seen.width != kTrueColour.width && seen.width != kPalette.width) ++unknownWidths;
            ++made;
        }
    });
    // Changes until the drawing thread has made DCs across many of them; this thread paints
    // after each, as a GUI thread would, and sees the screen it made.
    int notTheScreenMade = 0;
    for (int change = 0; change < 400 || made.load() < 200; ++change) {
        const Shape& shape = change % 2 == 0 ? kPalette : kTrueColour;
        Reconfigure(shape);
        const Seen seen = MakeAndLook();
        if (seen.width != shape.width || seen.palette != (shape.bits == 8)) ++notTheScreenMade;
    }
    Reconfigure(kPalette);
    stop = true;
    drawing.join();
    EXPECT_EQ(notTheScreenMade, 0);
    EXPECT_EQ(unknownWidths.load(), 0);

    // Settled: a DC of any thread is of the last screen.
    Seen afterwards;
    std::thread([&] { afterwards = MakeAndLook(); }).join();
    EXPECT_EQ(afterwards.width, kPalette.width);
    EXPECT_TRUE(afterwards.palette);
    EXPECT_EQ(MakeAndLook().width, kPalette.width);
}

}  // namespace
