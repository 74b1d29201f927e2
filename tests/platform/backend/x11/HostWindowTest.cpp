// Hack mode on a real X server: with XSCREENSAVER_WINDOW naming a window of another client, the
// full-screen popup is a window of ours inside it, of its size and following it, without grabs
// or pointer warps.
// The fixture first: gtest must come before Xlib's macros.
#include "backend/x11/TestDisplay.h"

#include "backend/x11/X11HostWindow.h"

#include <cstdlib>
#include <string>

namespace platform::testing {
namespace {

// Feeds ParseHostWindowId a table of texts. It takes decimal digits, or hexadecimal ones after 0x
// or 0X, with blanks around them; 27262983 and 0x1a00007 are the same id in both forms. Zero,
// signs, a prefix without digits, a doubled prefix and trailing letters are refused. So are
// numbers too large: X ids have at most 29 bits, which makes 0x20000000 the first beyond the
// range. The id 0 in a row stands for a refusal, as None is never a window.
TEST(HostWindowId, ReadsHexadecimalAndDecimalIds) {
    struct Case {
        const char* text;
        unsigned long id;  // 0: refused
    } cases[] = {
        {"0x1a00007", 0x1a00007},
        {"0X1A00007", 0x1a00007},
        {"27262983", 27262983},
        {" 0x200001 ", 0x200001},
        {"0x0", 0},
        {"0", 0},
        {"", 0},
        {"0x", 0},
        {"-5", 0},
        {"+5", 0},
        {"0x-5", 0},
        {"12abc", 0},
        {"0x1g", 0},
        {"0x0x12", 0},
        {"0x20000000", 0},
        {"99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        const auto id = x11::ParseHostWindowId(c.text);
        if (c.id == 0) {
            EXPECT_FALSE(id.has_value()) << '"' << c.text << '"';
        } else {
            ASSERT_TRUE(id.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*id, c.id) << '"' << c.text << '"';
        }
    }
    // A variable that is not set is read as a null pointer, so null must be taken and refused.
    EXPECT_FALSE(x11::ParseHostWindowId(nullptr).has_value());
}

// The probe owns the host window, so to the backend it belongs to another client. SetUp creates
// the host, then names it in the environment and restarts the backend. The tests change the host
// through the probe and look at the resulting tree, attributes and events.
class X11HostWindow : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        // When the base fixture skipped or failed there may be no probe to create the host with.
        if (IsSkipped() || HasFatalFailure()) return;
        // Smaller than the screen and away from its corner, so that the host's size and place
        // can't be mistaken for the screen's.
        host = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 50, 60, 320, 200, 0, 0, 0);
        XSelectInput(probe, host, ExposureMask);
        XMapWindow(probe, host);
        // The host must exist on the server before the backend looks it up over its own
        // connection.
        XSync(probe, False);
        Host(std::to_string(host));
    }
    void TearDown() override {
        // The backend goes first, while the host of its window still exists. The variable is
        // cleared so that backends of later tests start without a host.
        backend.reset();
        unsetenv("XSCREENSAVER_WINDOW");
        if (probe != nullptr && host != None) XDestroyWindow(probe, host);
        X11Test::TearDown();
    }

    // Names the host and starts the backend again, which reads the variable when it starts.
    void Host(const std::string& text) {
        setenv("XSCREENSAVER_WINDOW", text.c_str(), 1);
        RecreateBackend(X11BackendOptions{});
    }
    // Takes the size the backend reports: the host's, 320 by 200 at first, or the real screen's
    // when the host was refused.
    TopLevelStyle FullScreen() {
        const ScreenInfo screen = backend->Screen();
        TopLevelStyle style;
        style.width = screen.width;
        style.height = screen.height;
        style.popup = true;
        return style;
    }
    Window ParentOf(Window window) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(probe, window, &root, &parent, &children, &count);
        // The list belongs to the caller and is null when the window has no children.
        if (children != nullptr) XFree(children);
        return parent;
    }
    XWindowAttributes AttributesOf(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(probe, window, &attributes);
        return attributes;
    }
    // Finds out by trying: the server refuses the probe's grab while another client holds one. The
    // backend is synced first so that a grab it has asked for counts, and a grab that succeeds is
    // released at once.
    bool KeyboardIsFree() {
        SyncBackend();
        const int result = XGrabKeyboard(probe, DefaultRootWindow(probe), False, GrabModeAsync,
                                         GrabModeAsync, CurrentTime);
        if (result == GrabSuccess) XUngrabKeyboard(probe, CurrentTime);
        XSync(probe, False);
        return result == GrabSuccess;
    }

    Window host = None;
};

TEST_F(X11HostWindow, TheScreenIsTheHostAndTheFullScreenPopupFillsIt) {
    const ScreenInfo screen = backend->Screen();
    EXPECT_EQ(screen.width, 320);
    EXPECT_EQ(screen.height, 200);

    TopLevelStyle style = FullScreen();
    // Asks for topmost and then for raising, so that the missing keyboard grab below means
    // something.
    style.topmost = true;
    const NativeWindow window = OpenWindow(style);
    backend->RaiseTopLevel(window, true);
    // Inside the host a move is not followed: the window stays at 0, 0 with the host's 320 by 200.
    backend->MoveTopLevel(window, 10, 10, 20, 20);
    SyncBackend();
    EXPECT_EQ(ParentOf(window), host);
    const XWindowAttributes attributes = AttributesOf(window);
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(attributes.height, 200);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(attributes.your_event_mask, 0) << "the probe's own selection";
    // This is the union of what all clients selected, so it shows the backend's own selection,
    // which your_event_mask doesn't.
    EXPECT_EQ(attributes.all_event_masks & (KeyPressMask | ButtonPressMask | PointerMotionMask), 0)
        << "our window takes no input";
    EXPECT_TRUE(KeyboardIsFree()) << "no grab in hack mode";

    backend->DestroyTopLevel(window);
    SyncBackend();
    EXPECT_EQ(AttributesOf(host).map_state, IsViewable) << "the host is left as it was";
}

TEST_F(X11HostWindow, FollowsTheHostsChangesOfSize) {
    const NativeWindow window = OpenWindow(FullScreen());
    XResizeWindow(probe, host, 150, 90);
    XSync(probe, False);
    const InputEvent resized = ReadFirst(InputKind::Resized);
    EXPECT_EQ(resized.window, window);
    EXPECT_EQ(resized.width, 150);
    EXPECT_EQ(resized.height, 90);
    SyncBackend();
    EXPECT_EQ(AttributesOf(window).width, 150);
    EXPECT_EQ(AttributesOf(window).height, 90);
    EXPECT_EQ(backend->Screen().width, 150);
    EXPECT_EQ(backend->Screen().height, 90);

    // A move reaches the backend as the same kind of event as a resize, only with the size
    // unchanged.
    XMoveWindow(probe, host, 5, 5);
    XSync(probe, False);
    EXPECT_TRUE(OfKind(ReadFor(200), InputKind::Resized).empty()) << "a move is no resize";
}

// The daemon's preview pane changed size after the saver read the screen's size and before it
// made its window: the window still goes into the host, at the host's size, and USER hears it.
TEST_F(X11HostWindow, AWindowAskedForAtAStaleSizeFillsTheHostAndIsResized) {
    // Still 320 by 200; the host shrinks to 200 by 100 after this.
    const TopLevelStyle stale = FullScreen();
    XResizeWindow(probe, host, 200, 100);
    XSync(probe, False);
    // Lets the backend hear of the new size before the window is created.
    ReadFor(100);
    ASSERT_EQ(backend->Screen().width, 200);
    const NativeWindow window = backend->CreateTopLevel(stale);
    backend->ShowTopLevel(window, true);
    const InputEvent resized = ReadFirst(InputKind::Resized);
    EXPECT_EQ(resized.window, window);
    EXPECT_EQ(resized.width, 200);
    EXPECT_EQ(resized.height, 100);
    SyncBackend();
    EXPECT_EQ(ParentOf(window), host);
    EXPECT_EQ(AttributesOf(window).width, 200);
    EXPECT_EQ(AttributesOf(window).height, 100);
}

TEST_F(X11HostWindow, LeavesThePointerAlone) {
    XWarpPointer(probe, None, DefaultRootWindow(probe), 0, 0, 0, 0, 100, 120);
    XSync(probe, False);
    // Must have no effect: the pointer stays at 100, 120, and that is in root coordinates, not
    // relative to the host at 50, 60.
    backend->WarpCursor(400, 300);
    SyncBackend();
    EXPECT_EQ(backend->CursorPos().x, 100);
    EXPECT_EQ(backend->CursorPos().y, 120);
}

// The small popup isn't of the screen's size and goes to the root. The second full-screen one
// would fit, but the host is already taken.
TEST_F(X11HostWindow, OnlyTheFirstFullScreenPopupGoesIntoTheHost) {
    const NativeWindow first = OpenWindow(FullScreen());
    TopLevelStyle small;
    small.x = 5;
    small.width = 40;
    small.height = 30;
    small.popup = true;
    const NativeWindow other = OpenWindow(small);
    const NativeWindow second = OpenWindow(FullScreen());
    SyncBackend();
    EXPECT_EQ(ParentOf(first), host);
    EXPECT_EQ(ParentOf(other), DefaultRootWindow(probe));
    EXPECT_EQ(ParentOf(second), DefaultRootWindow(probe));
}

TEST_F(X11HostWindow, AHostThatIsNoWindowMakesTheFullScreenPopupFail) {
    // The first text is a valid id that names no window, the second is no id at all. In both cases
    // the screen is the real one again and creation gives 0 instead of a popup over the whole
    // screen.
    for (const char* text : {"0x1fffffff", "fish"}) {
        Host(text);
        const ScreenInfo screen = backend->Screen();
        EXPECT_EQ(screen.width, DisplayWidth(probe, DefaultScreen(probe))) << text;
        EXPECT_EQ(backend->CreateTopLevel(FullScreen()), 0u) << text;
    }
}

}  // namespace
}  // namespace platform::testing
