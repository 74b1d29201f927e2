// Top-level windows on a real X server: the topmost popup is override-redirect and holds the
// keyboard grab while shown; managed windows carry title, close-box protocol and size hints.
#include "backend/x11/TestDisplay.h"

#include "backend/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::testing {
namespace {

class X11Windows : public X11Test {
protected:
    bool KeyboardIsFree() {
        SyncBackend();
        const int result = XGrabKeyboard(probe, DefaultRootWindow(probe), False, GrabModeAsync,
                                         GrabModeAsync, CurrentTime);
        if (result == GrabSuccess) XUngrabKeyboard(probe, CurrentTime);
        XSync(probe, False);
        return result == GrabSuccess;
    }

    NativeWindow OpenManaged(const std::string& title) {
        TopLevelStyle style;
        style.x = 30;
        style.y = 40;
        style.width = 320;
        style.height = 200;
        style.title = title;
        return OpenWindow(style);
    }
};

TEST_F(X11Windows, TopmostPopupIsUnmanagedAndMapped) {
    const NativeWindow window = OpenPopup(5, 6, 70, 80);
    SyncBackend();
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(probe, window, &attributes));
    EXPECT_TRUE(attributes.override_redirect);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(attributes.x, 5);
    EXPECT_EQ(attributes.y, 6);
    EXPECT_EQ(attributes.width, 70);
    EXPECT_EQ(attributes.height, 80);
}

TEST_F(X11Windows, TopmostPopupGrabsTheKeyboardUntilHiddenOrDestroyed) {
    const NativeWindow window = OpenPopup(0, 0, 100, 100);
    EXPECT_FALSE(KeyboardIsFree());
    backend->ShowTopLevel(window, false);
    EXPECT_TRUE(KeyboardIsFree());
    backend->ShowTopLevel(window, true);
    EXPECT_FALSE(KeyboardIsFree());
    backend->DestroyTopLevel(window);
    EXPECT_TRUE(KeyboardIsFree());
}

// Another client holds the keyboard when the popup appears (a locker's own grab, a menu): the
// popup takes the focus at once and the grab as soon as the other client lets go, within the
// patience; after it, the popup goes on without a grab.
TEST_F(X11Windows, TopmostPopupTakesTheGrabWhenAnotherClientLetsGoInTime) {
    struct Case {
        const char* name;
        int patienceMs;
        int heldMs;
        bool grabbed;
    };
    for (const Case& c : {Case{"let go in time", 5000, 300, true},
                          Case{"held past the patience", 200, 600, false}}) {
        SCOPED_TRACE(c.name);
        X11BackendOptions options;
        options.grabPatienceMs = c.patienceMs;
        RecreateBackend(options);
        ASSERT_EQ(XGrabKeyboard(probe, DefaultRootWindow(probe), False, GrabModeAsync,
                                GrabModeAsync, CurrentTime),
                  GrabSuccess);
        XSync(probe, False);
        const NativeWindow window = OpenPopup(0, 0, 100, 100);
        ReadFor(c.heldMs);
        XUngrabKeyboard(probe, CurrentTime);
        XSync(probe, False);
        Window focus = None;
        int revert = 0;
        XGetInputFocus(probe, &focus, &revert);
        EXPECT_EQ(focus, window);
        ReadFor(300);
        EXPECT_EQ(KeyboardIsFree(), !c.grabbed);
        backend->DestroyTopLevel(window);
    }
}

TEST_F(X11Windows, PlainPopupDoesNotGrab) {
    OpenPopup(0, 0, 100, 100, false);
    EXPECT_TRUE(KeyboardIsFree());
}

TEST_F(X11Windows, LoweringFromTopmostReleasesTheGrab) {
    const NativeWindow window = OpenPopup(0, 0, 100, 100);
    backend->RaiseTopLevel(window, false);
    EXPECT_TRUE(KeyboardIsFree());
    backend->RaiseTopLevel(window, true);
    EXPECT_FALSE(KeyboardIsFree());
}

TEST_F(X11Windows, MoveChangesPositionAndSize) {
    const NativeWindow window = OpenPopup(0, 0, 100, 100, false);
    backend->MoveTopLevel(window, 17, 23, 211, 97);
    SyncBackend();
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(probe, window, &attributes));
    EXPECT_EQ(attributes.x, 17);
    EXPECT_EQ(attributes.y, 23);
    EXPECT_EQ(attributes.width, 211);
    EXPECT_EQ(attributes.height, 97);
}

TEST_F(X11Windows, ManagedWindowCarriesTitleProtocolAndFixedSize) {
    const NativeWindow window = OpenManaged("Nimbolux Setup");
    SyncBackend();
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(probe, window, &name));
    EXPECT_STREQ(name, "Nimbolux Setup");
    XFree(name);

    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(probe, window, &protocols, &count));
    const Atom deleteWindow = XInternAtom(probe, "WM_DELETE_WINDOW", False);
    EXPECT_NE(std::find(protocols, protocols + count, deleteWindow), protocols + count);
    XFree(protocols);

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(probe, window, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PPosition);
    EXPECT_EQ(hints.min_width, 320);
    EXPECT_EQ(hints.max_width, 320);
    EXPECT_EQ(hints.min_height, 200);
    EXPECT_EQ(hints.max_height, 200);

    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(probe, window, &attributes));
    EXPECT_FALSE(attributes.override_redirect);
}

TEST_F(X11Windows, TitleIsLatin1InWmNameAndUtf8InNetWmNameWhenMadeAndWhenChanged) {
    const auto utf8Title = [&](NativeWindow window) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string title = "(none)";
        if (XGetWindowProperty(probe, window, XInternAtom(probe, "_NET_WM_NAME", False), 0, 64,
                               False, XInternAtom(probe, "UTF8_STRING", False), &type, &format,
                               &items, &after, &data) == Success &&
            data != nullptr)
            title.assign(reinterpret_cast<char*>(data), items);
        if (data != nullptr) XFree(data);
        return title;
    };
    const auto latin1Title = [&](NativeWindow window) {
        char* name = nullptr;
        std::string title = "(none)";
        if (XFetchName(probe, window, &name) && name != nullptr) title = name;
        if (name != nullptr) XFree(name);
        return title;
    };
    const struct {
        const char* latin1;
        const char* utf8;
    } titles[] = {
        {"Caf\xe9", "Caf\xc3\xa9"},
        {"\xc0 \xff \xa0\xbf", "\xc3\x80 \xc3\xbf \xc2\xa0\xc2\xbf"},
        {"Plain", "Plain"},
        {"", ""},
    };
    const NativeWindow window = OpenManaged(titles[0].latin1);
    for (const auto& title : titles) {
        SCOPED_TRACE(title.utf8);
        backend->SetTopLevelTitle(window, title.latin1);
        SyncBackend();
        EXPECT_EQ(latin1Title(window), title.latin1);
        EXPECT_EQ(utf8Title(window), title.utf8);
    }

    // Popups (a combo box's list) are not managed and have no title.
    const NativeWindow popup = OpenPopup(5, 6, 70, 80, false);
    backend->SetTopLevelTitle(popup, "Popup");
    SyncBackend();
    EXPECT_EQ(utf8Title(popup), "(none)");
}

TEST_F(X11Windows, CloseBoxBecomesCloseRequest) {
    const NativeWindow window = OpenManaged("Close me");
    // What a window manager sends when its close box is clicked.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(probe, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(probe, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(probe, window, False, NoEventMask, &event);
    XFlush(probe);
    const InputEvent close = ReadFirst(InputKind::CloseRequest);
    EXPECT_EQ(close.window, window);
}

TEST_F(X11Windows, FocusChangesArrive) {
    const NativeWindow window = OpenManaged("Focus");
    // The window takes the focus when shown; whether that was read already or not, leaving
    // and coming back are both reported.
    ReadFor(100);
    XSetInputFocus(probe, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(probe);
    EXPECT_EQ(ReadFirst(InputKind::FocusOut).window, window);
    XSetInputFocus(probe, window, RevertToParent, CurrentTime);
    XFlush(probe);
    EXPECT_EQ(ReadFirst(InputKind::FocusIn).window, window);
}

TEST_F(X11Windows, ShowingAgainExposesAgain) {
    const NativeWindow window = OpenPopup(0, 0, 50, 50, false);
    backend->ShowTopLevel(window, false);
    backend->ShowTopLevel(window, true);
    EXPECT_EQ(ReadFirst(InputKind::Exposed).window, window);
}

TEST_F(X11Windows, ScreenReportsTheServersSize) {
    const ScreenInfo screen = backend->Screen();
    EXPECT_EQ(screen.width, DisplayWidth(probe, DefaultScreen(probe)));
    EXPECT_EQ(screen.height, DisplayHeight(probe, DefaultScreen(probe)));
    EXPECT_EQ(screen.bitsPerPixel, 32);
    EXPECT_GE(screen.dpiX, 48);
    EXPECT_LE(screen.dpiX, 480);
}

TEST_F(X11Windows, ResolutionIsXftDpiWhenSetElseTheScreensSizeInMillimetres) {
    const Window root = DefaultRootWindow(probe);
    const int screen = DefaultScreen(probe);
    // The resources a desktop session loads (xrdb) are read when the display is opened.
    const auto openWithResources = [&](const char* resources) {
        if (resources == nullptr) {
            XDeleteProperty(probe, root, XA_RESOURCE_MANAGER);
        } else {
            XChangeProperty(probe, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(resources),
                            static_cast<int>(std::strlen(resources)));
        }
        XSync(probe, False);
        RecreateBackend(X11BackendOptions{});
        return backend->Screen();
    };
    ScreenInfo info = openWithResources("Xft.antialias:\t1\nXft.dpi:\t144\n");
    EXPECT_EQ(info.dpiX, 144);
    EXPECT_EQ(info.dpiY, 144);
    info = openWithResources("Xft.hinting:\t1\n");
    EXPECT_EQ(info.dpiX,
              x11::DotsPerInch(DisplayWidth(probe, screen), DisplayWidthMM(probe, screen)));
    EXPECT_EQ(info.dpiY,
              x11::DotsPerInch(DisplayHeight(probe, screen), DisplayHeightMM(probe, screen)));
    info = openWithResources(nullptr);
    EXPECT_EQ(info.dpiY,
              x11::DotsPerInch(DisplayHeight(probe, screen), DisplayHeightMM(probe, screen)));
}

TEST_F(X11Windows, CallsOnUnknownWindowsAreHarmless) {
    const NativeWindow window = OpenPopup(0, 0, 50, 50, false);
    backend->DestroyTopLevel(window);
    backend->DestroyTopLevel(window);
    backend->ShowTopLevel(window, true);
    backend->MoveTopLevel(window, 1, 2, 3, 4);
    backend->RaiseTopLevel(window, true);
    backend->DestroyTopLevel(0);
    SyncBackend();
    EXPECT_EQ(backend->Screen().bitsPerPixel, 32);
}

}  // namespace
}  // namespace platform::testing
