// The headless screen: windows, stacking order and what Present puts on the screen.
#include "backend/TestPixels.h"
#include "backend/headless/HeadlessBackend.h"
#include "pixels/Surface.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using platform::testing::PixelsOf;

using platform::HeadlessBackend;
using platform::InputEvent;
using platform::InputKind;
using platform::NativeWindow;
using platform::Surface;

// Opens windows on a 64 by 48 headless screen, presents surfaces of one colour and reads single
// pixels back from the screen's memory. Open creates and shows a window, Filled makes its pixels
// and At reads the result, where 0 stands for a place nothing was presented to. Other tests read
// the stacking order from Windows, or the expose and focus events that showing and hiding leave in
// the queue.
class HeadlessPresent : public ::testing::Test {
protected:
    NativeWindow Open(int x, int y, int width, int height, bool topmost = false) {
        platform::TopLevelStyle style;
        style.x = x;
        style.y = y;
        style.width = width;
        style.height = height;
        style.topmost = topmost;
        const NativeWindow window = backend.CreateTopLevel(style);
        backend.ShowTopLevel(window, true);
        return window;
    }
    static std::unique_ptr<Surface> Filled(int width, int height, std::uint32_t pixel) {
        auto surface = std::make_unique<Surface>(width, height);
        surface->Fill(RECT{0, 0, width, height}, pixel);
        return surface;
    }
    std::uint32_t At(int x, int y) { return backend.MemoryScreen()->Load(x, y); }
    // Takes what is queued without waiting. A call also empties the queue, so it can serve to
    // discard earlier events.
    std::vector<InputEvent> Events() {
        std::vector<InputEvent> events;
        backend.WaitForInput(0, events);
        return events;
    }

    HeadlessBackend backend{[] {
        platform::ScreenInfo screen;
        screen.width = 64;
        screen.height = 48;
        return screen;
    }()};
};

TEST_F(HeadlessPresent, OneCallShowsEveryAreaAndOnlyThem) {
    const NativeWindow window = Open(0, 0, 20, 10);
    const auto surface = Filled(20, 10, 0xABCDEF);
    backend.Present(window, PixelsOf(*surface),
                    {RECT{0, 0, 2, 2}, RECT{10, 4, 12, 6}, RECT{18, 8, 25, 15}});
    EXPECT_EQ(At(1, 1), 0xABCDEFu);
    EXPECT_EQ(At(11, 5), 0xABCDEFu);
    // The third area reaches past the 20 by 10 window and is cut to it, which makes (19, 9) its
    // last pixel.
    EXPECT_EQ(At(19, 9), 0xABCDEFu);
    EXPECT_EQ(At(5, 5), 0u);
    // Right and bottom edges are exclusive: the area ending at (12, 6) does not include that
    // pixel.
    EXPECT_EQ(At(12, 6), 0u);
}

TEST_F(HeadlessPresent, PresentCopiesTheAreaToTheWindowsPlace) {
    const NativeWindow window = Open(10, 5, 20, 10);
    const auto surface = Filled(20, 10, 0x123456);
    // The area is in window coordinates. With the window at (10, 5) it covers x 12 to 15 and y 8
    // to 9 on the screen; the checks take two of its corners and pixels just outside.
    backend.Present(window, PixelsOf(*surface), {RECT{2, 3, 6, 5}});
    EXPECT_EQ(At(12, 8), 0x123456u);
    EXPECT_EQ(At(15, 9), 0x123456u);
    EXPECT_EQ(At(16, 9), 0u);
    EXPECT_EQ(At(11, 8), 0u);
    EXPECT_EQ(At(12, 10), 0u);
}

TEST_F(HeadlessPresent, WindowsAboveAreNotPaintedOver) {
    const NativeWindow below = Open(0, 0, 30, 30);
    const NativeWindow above = Open(10, 10, 10, 10);
    // The temporary surface lives until the end of this statement, so the view of its pixels is
    // valid during the call. The upper window is presented first, so that the lower one's later,
    // larger area would overwrite it if stacking were ignored.
    backend.Present(above, PixelsOf(*Filled(10, 10, 0xFF0000)), {RECT{0, 0, 10, 10}});
    backend.Present(below, PixelsOf(*Filled(30, 30, 0x00FF00)), {RECT{0, 0, 30, 30}});
    EXPECT_EQ(At(15, 15), 0xFF0000u);
    EXPECT_EQ(At(9, 15), 0x00FF00u);
    EXPECT_EQ(At(20, 15), 0x00FF00u);
    EXPECT_EQ(At(15, 20), 0x00FF00u);
}

TEST_F(HeadlessPresent, TopmostWindowsStayAboveRaisedOnes) {
    const NativeWindow saver = Open(0, 0, 64, 48, true);
    const NativeWindow other = Open(5, 5, 10, 10);
    backend.RaiseTopLevel(other, false);
    backend.Present(other, PixelsOf(*Filled(10, 10, 0x0000FF)), {RECT{0, 0, 10, 10}});
    // The saver covers the whole screen and has presented nothing, so the pixel below it stays 0.
    EXPECT_EQ(At(7, 7), 0u);
    const std::vector<platform::HeadlessWindow> windows = backend.Windows();
    ASSERT_EQ(windows.size(), 2u);
    // Windows lists from the bottom up, so the last entry is on top.
    EXPECT_EQ(windows.back().id, saver);
    EXPECT_TRUE(windows.back().topmost);
    // Raised as topmost this time, the window comes above the saver and its pixels appear.
    backend.RaiseTopLevel(other, true);
    backend.Present(other, PixelsOf(*Filled(10, 10, 0x0000FF)), {RECT{0, 0, 10, 10}});
    EXPECT_EQ(At(7, 7), 0x0000FFu);
}

TEST_F(HeadlessPresent, HiddenWindowsAndOddAreasPresentNothingAndNeverCrash) {
    // From (-5, -5) a 20 by 20 window reaches (14, 14) on the screen, so (15, 15) stays untouched.
    const NativeWindow window = Open(-5, -5, 20, 20);
    const auto surface = Filled(20, 20, 0xFFFFFF);
    // Clipped to the pixels, the window and the screen.
    backend.Present(window, PixelsOf(*surface), {RECT{0, 0, 100, 100}});
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(14, 14), 0xFFFFFFu);
    EXPECT_EQ(At(15, 15), 0u);
    backend.ShowTopLevel(window, false);
    const auto red = Filled(20, 20, 0xFF0000);
    backend.Present(window, PixelsOf(*red), {RECT{0, 0, 20, 20}});
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);  // a hidden window's last pixels stay on the screen
    // An id that was never given out, and below that the id of a destroyed window, must be
    // ignored.
    backend.Present(12345, PixelsOf(*red), {RECT{0, 0, 20, 20}});
    backend.DestroyTopLevel(window);
    backend.Present(window, PixelsOf(*red), {RECT{0, 0, 20, 20}});
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
}

TEST_F(HeadlessPresent, UncoveredWindowsAreToldToDrawAgain) {
    const NativeWindow below = Open(0, 0, 30, 30);
    const NativeWindow apart = Open(40, 40, 5, 5);
    const NativeWindow above = Open(10, 10, 10, 10);
    // Discards the expose events from opening the windows, which would otherwise be counted below.
    Events();
    backend.ShowTopLevel(above, false);
    std::vector<NativeWindow> exposed;
    for (const InputEvent& event : Events())
        if (event.kind == InputKind::Exposed) exposed.push_back(event.window);
    // Only below lies under the hidden window's area. The window at (40, 40) does not touch it and
    // must not be told, and one expose is expected, not several.
    EXPECT_EQ(exposed, std::vector<NativeWindow>{below});
    (void)apart;
}

TEST_F(HeadlessPresent, ShowingAWindowExposesAndFocusesIt) {
    const NativeWindow window = Open(0, 0, 10, 10);
    bool exposed = false, focused = false;
    for (const InputEvent& event : Events()) {
        // Flags are gathered over all events because the order of expose and focus is not part of
        // what is checked.
        exposed |= event.kind == InputKind::Exposed && event.window == window;
        focused |= event.kind == InputKind::FocusIn && event.window == window;
    }
    EXPECT_TRUE(exposed);
    EXPECT_TRUE(focused);
}

TEST_F(HeadlessPresent, CursorVisibilityAndBeepsAreKept) {
    EXPECT_TRUE(backend.CursorVisible());
    backend.SetCursorVisible(false);
    EXPECT_FALSE(backend.CursorVisible());
    backend.SetCursorVisible(true);
    EXPECT_TRUE(backend.CursorVisible());
    backend.Beep();
    EXPECT_EQ(backend.Beeps(), 1);
    EXPECT_EQ(backend.Screen().width, 64);
    // The fixture sets just width and height, so the depth of 32 is a default.
    EXPECT_EQ(backend.Screen().bitsPerPixel, 32);
}

}  // namespace
