// Dialog boxes on a real X server without a window manager (Xvfb): their role and owner for a
// window manager, the keyboard focus they take when shown, and another program's active window
// as the backend finds and measures it.
#include "backend/x11/TestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <windows.h>

#include "backend/x11/X11WinConstants.h"

#include <chrono>
#include <thread>

namespace platform::testing {
namespace {

// A second connection to the server, the probe, plays everyone but the backend: it opens the
// foreign window, moves the focus, injects keys, and sets and reads properties. The backend is
// then asked what it makes of that. The two connections are not ordered with each other, so probe
// requests are followed by XSync before the backend is asked, and SyncBackend comes before the
// probe looks at what the backend did.
class X11DialogWindow : public X11Test {
protected:
    // A test that destroys the foreign window itself must set foreign back to None, or this would
    // destroy it a second time. It goes before the base fixture's teardown, while the probe is
    // still in use.
    void TearDown() override {
        if (foreign != None) XDestroyWindow(probe, foreign);
        X11Test::TearDown();
    }

    // Another program's window: mapped, and given the focus as a window manager would.
    Window OpenForeign(int x, int y, int width, int height) {
        // With a border of 0 the place and size given here are exactly those of the window's
        // contents, which the measuring test relies on.
        foreign =
            XCreateSimpleWindow(probe, DefaultRootWindow(probe), x, y, width, height, 0, 0, 0);
        // Selected before the window is mapped; otherwise MapNotify could pass unseen and the loop
        // below would wait for ever.
        XSelectInput(probe, foreign, StructureNotifyMask);
        XMapWindow(probe, foreign);
        XEvent event;
        // XWindowEvent blocks, and other structure events are skipped. The wait is needed because
        // the server refuses the focus to a window that is not viewable.
        do XWindowEvent(probe, foreign, StructureNotifyMask, &event);
        while (event.type != MapNotify);
        XSetInputFocus(probe, foreign, RevertToParent, CurrentTime);
        XSync(probe, False);
        return foreign;
    }

    // Not a popup, so the window counts as one a window manager would handle. An owner of 0 means
    // none.
    NativeWindow OpenDialog(NativeWindow owner) {
        TopLevelStyle style;
        style.x = 100;
        style.y = 80;
        style.width = 240;
        style.height = 120;
        style.title = "Settings";
        style.dialog = true;
        style.owner = owner;
        return OpenWindow(style);
    }

    // Polls, since the dialog takes the focus only as the backend handles its events; ReadFor
    // between the tries gives it the chance. After 100 misses the last focus seen is returned, so
    // a failed comparison shows which window had it instead.
    Window FocusSoon(Window wanted) {
        Window focus = None;
        for (int tries = 0; tries < 100; ++tries) {
            int revert = 0;
            XGetInputFocus(probe, &focus, &revert);
            if (focus == wanted) break;
            ReadFor(10);
        }
        return focus;
    }

    // Holds one window at a time: a second OpenForeign would overwrite the id and leave the first
    // window without anyone to destroy it.
    Window foreign = None;
};

// The probe plays a window manager: it owns WM_S0 with a window of its own and, when asked,
// tells it takes _NET_REQUEST_FRAME_EXTENTS and redirects the root's children (so nothing is
// mapped while it plays). Ends its part when it goes.
class PretendWindowManager {
public:
    // WM_S0 is the selection a window manager owns for screen 0, so its owner is how others can
    // tell that one is running.
    PretendWindowManager(Display* probe, bool takesFrameRequests) : probe(probe) {
        const Window root = DefaultRootWindow(probe);
        // One pixel outside the screen and not mapped here; a test that wants it to have the focus
        // maps it first.
        own = XCreateSimpleWindow(probe, root, -10, -10, 1, 1, 0, 0, 0);
        XSetSelectionOwner(probe, XInternAtom(probe, "WM_S0", False), own, CurrentTime);
        if (takesFrameRequests) {
            Atom request = XInternAtom(probe, "_NET_REQUEST_FRAME_EXTENTS", False);
            // Xlib takes data of format 32 as an array of longs. An Atom is an unsigned long, so
            // the address of the single atom serves as a list of one.
            XChangeProperty(probe, root, XInternAtom(probe, "_NET_SUPPORTED", False), XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&request), 1);
            // The server lets only one client at a time hold this selection on a window, so it
            // fails on a display where a real window manager runs.
            XSelectInput(probe, root, SubstructureRedirectMask);
        }
        // The selection and properties are in place on the server before a test lets the backend
        // look for them.
        XSync(probe, False);
    }
    // Takes back what the constructor left on the root, which outlives the test. Dropping the
    // event mask ends the redirection, so later windows are mapped again; deleting _NET_SUPPORTED
    // does no harm when it was never set.
    ~PretendWindowManager() {
        const Window root = DefaultRootWindow(probe);
        XSelectInput(probe, root, NoEventMask);
        XDeleteProperty(probe, root, XInternAtom(probe, "_NET_SUPPORTED", False));
        XDestroyWindow(probe, own);  // and with it the selection
        XSync(probe, False);
    }
    // A copy would destroy the same window twice.
    PretendWindowManager(const PretendWindowManager&) = delete;
    PretendWindowManager& operator=(const PretendWindowManager&) = delete;

    // The window whose frame the next request asks for; None when none came.
    Window NextFrameRequest() {
        // Does not wait: a test calls SyncBackend first, so that a request already sent is there
        // to be found. Client messages of other types met on the way are dropped. The window in
        // the message is the one whose frame is wanted, not the root.
        const Atom request = XInternAtom(probe, "_NET_REQUEST_FRAME_EXTENTS", False);
        XEvent event;
        while (XCheckTypedEvent(probe, ClientMessage, &event))
            if (event.xclient.message_type == request) return event.xclient.window;
        return None;
    }

    // Public so that a test can map it, focus it and give it properties.
    Window own = None;

private:
    // Borrowed from the fixture; it must stay open until the destructor has run.
    Display* probe;
};

// The property's order is left, right, top, bottom, while a RECT goes left, top, right, bottom. So
// 2, 3, 25, 4 is read back as left 2, top 25, right 3, bottom 4.
void SetFrameExtents(Display* probe, Window window, long left, long right, long top, long bottom) {
    // Longs even where they have 64 bits, because Xlib wants that for format 32.
    const long sides[4] = {left, right, top, bottom};
    XChangeProperty(probe, window, XInternAtom(probe, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(sides), 4);
    XSync(probe, False);
}

// All three facts are read back by the probe as a window manager would read them: the window type,
// the transient-for hint and the size hints.
TEST_F(X11DialogWindow, IsADialogTransientForItsOwnerAndOfFixedSize) {
    const Window owner = OpenForeign(10, 10, 400, 300);
    const NativeWindow dialog = OpenDialog(owner);
    SyncBackend();

    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(probe, dialog, XInternAtom(probe, "_NET_WM_WINDOW_TYPE", False), 0,
                                 4, False, XA_ATOM, &type, &format, &items, &after, &data),
              Success);
    // Asserted before data is read as an atom, since a missing property leaves no item to look at.
    ASSERT_EQ(items, 1u);
    EXPECT_EQ(*reinterpret_cast<Atom*>(data),
              XInternAtom(probe, "_NET_WM_WINDOW_TYPE_DIALOG", False));
    XFree(data);

    Window transientFor = None;
    ASSERT_TRUE(XGetTransientForHint(probe, dialog, &transientFor));
    EXPECT_EQ(transientFor, owner);

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(probe, dialog, &hints, &supplied));
    // Equal smallest and largest sizes are how the hints say that a window can't be resized.
    EXPECT_EQ(hints.min_width, hints.max_width);
    EXPECT_EQ(hints.min_height, hints.max_height);
}

TEST_F(X11DialogWindow, AWindowWithoutOwnerIsNormalAndTransientForNothing) {
    TopLevelStyle style;
    style.width = 50;
    style.height = 40;
    const NativeWindow window = OpenWindow(style);
    SyncBackend();
    Window transientFor = None;
    // The call returns zero when the window has no such property, so transientFor is not looked
    // at.
    EXPECT_FALSE(XGetTransientForHint(probe, window, &transientFor));
}

TEST_F(X11DialogWindow, TakesTheKeyboardFocusWhenShownWithoutAWindowManager) {
    const Window owner = OpenForeign(10, 10, 400, 300);
    // Makes sure the focus starts elsewhere, so that the dialog having it afterwards is a real
    // change.
    ASSERT_EQ(FocusSoon(owner), owner);
    const NativeWindow dialog = OpenDialog(owner);
    EXPECT_EQ(FocusSoon(dialog), dialog);
}

// A key let go while another window has the focus sends the dialog no release, so the backend must
// find out on return which keys are no longer down. Shift is let go outside and must go up once on
// return; Control stays held throughout and must go up only when really let go.
TEST_F(X11DialogWindow, KeysLetGoInAnotherWindowGoUpWhenTheFocusComesBack) {
    const Window other = OpenForeign(10, 10, 400, 300);
    const NativeWindow dialog = OpenDialog(other);
    ASSERT_EQ(FocusSoon(dialog), dialog);
    const auto key = [&](KeySym keysym, bool press) {
        XTestFakeKeyEvent(probe, XKeysymToKeycode(probe, keysym), press, CurrentTime);
        XSync(probe, False);
    };
    const auto focusTo = [&](Window window) {
        XSetInputFocus(probe, window, RevertToParent, CurrentTime);
        XSync(probe, False);
    };
    // Gives the virtual keys that went up, in order, so comparing whole lists also catches one
    // that should not be there.
    const auto ups = [](const std::vector<InputEvent>& events) {
        std::vector<UINT> keys;
        for (const InputEvent& event : OfKind(events, InputKind::KeyUp))
            keys.push_back(event.virtualKey);
        return keys;
    };
    key(XK_Shift_L, true);
    key(XK_Control_L, true);
    // Both presses must have been read before the focus leaves, or the backend would not yet know
    // that the keys are held.
    EXPECT_EQ(OfKind(ReadUntil([](const std::vector<InputEvent>& read) {
                         return OfKind(read, InputKind::KeyDown).size() >= 2;
                     }),
                     InputKind::KeyDown)
                  .size(),
              2u);
    // Shift goes up in the other window; Control is still held when the focus comes back.
    focusTo(other);
    key(XK_Shift_L, false);
    focusTo(dialog);
    // Reading stops with the read that brings FocusIn, so the missed release must have arrived by
    // then too.
    const auto back = ReadUntil([](const std::vector<InputEvent>& read) {
        return !OfKind(read, InputKind::FocusIn).empty();
    });
    EXPECT_EQ(ups(back), std::vector<UINT>{VK_SHIFT});
    // Once up, it does not go up again; Control goes up as usual.
    focusTo(other);
    // This second trip is not read out by itself. Its events end up in later, where a repeated
    // Shift would come before Control and spoil the comparison.
    focusTo(dialog);
    key(XK_Control_L, false);
    const auto later =
        ReadUntil([&](const std::vector<InputEvent>& read) { return !ups(read).empty(); });
    EXPECT_EQ(ups(later), std::vector<UINT>{VK_CONTROL});
}

// The focus is read once after a fixed wait, not with FocusSoon, which would be content at once
// because the owner already has it.
TEST_F(X11DialogWindow, PopupsLeaveTheFocusWhereItIs) {
    const Window owner = OpenForeign(10, 10, 400, 300);
    OpenPopup(20, 20, 60, 80, false);
    ReadFor(100);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(probe, &focus, &revert);
    EXPECT_EQ(focus, owner);
}

// No _NET_ACTIVE_WINDOW is set here, so the answer comes from the keyboard focus. The rectangle is
// in root coordinates with right and bottom just past the window: 33 + 321 = 354 and 44 + 123 =
// 167.
TEST_F(X11DialogWindow, AnotherProgramsFocusedWindowIsTheActiveOneAndCanBeMeasured) {
    const Window owner = OpenForeign(33, 44, 321, 123);
    EXPECT_EQ(backend->ActiveWindow(), owner);
    RECT place{};
    ASSERT_TRUE(backend->WindowRect(owner, place));
    EXPECT_EQ(place.left, 33);
    EXPECT_EQ(place.top, 44);
    EXPECT_EQ(place.right, 33 + 321);
    EXPECT_EQ(place.bottom, 44 + 123);

    XDestroyWindow(probe, owner);
    // Destroyed by the test itself, so TearDown must not do it again.
    foreign = None;
    XSync(probe, False);
    // The server answers a question about a destroyed id with an error; the backend has to turn
    // that into false.
    EXPECT_FALSE(backend->WindowRect(owner, place));
}

TEST_F(X11DialogWindow, TheWindowManagersActiveWindowComesFirst) {
    const Window owner = OpenForeign(0, 0, 50, 50);
    // Neither mapped nor focused, so only the property can make it the active window.
    const Window other = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 5, 5, 0, 0, 0);
    XChangeProperty(probe, DefaultRootWindow(probe),
                    XInternAtom(probe, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&other), 1);
    XSync(probe, False);
    EXPECT_EQ(backend->ActiveWindow(), other);
    // With the property gone the focus decides again. The property sits on the root and would
    // otherwise stay behind for later tests.
    XDeleteProperty(probe, DefaultRootWindow(probe),
                    XInternAtom(probe, "_NET_ACTIVE_WINDOW", False));
    XDestroyWindow(probe, other);
    XSync(probe, False);
    EXPECT_EQ(backend->ActiveWindow(), owner);
}

TEST_F(X11DialogWindow, AWindowManagersOwnWindowWithTheFocusIsNoActiveWindow) {
    // Without frame requests there is no redirection either, so the manager's window can really be
    // mapped and focused below.
    PretendWindowManager manager(probe, false);
    // Its hidden window has the focus while no client is active, and keeps no _NET_ACTIVE_WINDOW.
    XMapWindow(probe, manager.own);
    XSync(probe, False);
    XSetInputFocus(probe, manager.own, RevertToParent, CurrentTime);
    XSync(probe, False);
    EXPECT_EQ(backend->ActiveWindow(), 0u);
    // A client it manages (WM_STATE) with the focus is the active one.
    const long state[2] = {NormalState, None};
    // WM_STATE is both the name and the type of the property; its two values are the state and the
    // icon window.
    const Atom wmState = XInternAtom(probe, "WM_STATE", False);
    XChangeProperty(probe, manager.own, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(probe, False);
    // Same window and same focus as before: WM_STATE alone makes the difference.
    EXPECT_EQ(backend->ActiveWindow(), manager.own);
}

TEST_F(X11DialogWindow, ActivatedAgainItTakesBackTheFocusWithoutAWindowManager) {
    const NativeWindow dialog = OpenDialog(0);
    ASSERT_EQ(FocusSoon(dialog), dialog);
    // A message box of ours had it and went: the server gave the focus to the root.
    XSetInputFocus(probe, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(probe, False);
    // The dialog is already shown, so nothing but this call can bring the focus back.
    backend->ActivateTopLevel(dialog);
    EXPECT_EQ(FocusSoon(dialog), dialog);
}

TEST_F(X11DialogWindow, ReadsTheFrameAWindowManagerPutsAroundAManagedWindow) {
    TopLevelStyle style;
    style.width = 200;
    style.height = 100;
    style.dialog = true;
    // Created directly and not shown; the test therefore destroys both windows itself at the end.
    const NativeWindow dialog = backend->CreateTopLevel(style);
    TopLevelStyle popupStyle = style;
    popupStyle.popup = true;
    const NativeWindow popup = backend->CreateTopLevel(popupStyle);
    ASSERT_NE(dialog, 0u);
    ASSERT_NE(popup, 0u);
    // Before any property is set, every side is 0.
    RECT none = backend->FrameExtents(dialog);
    EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0);
    SetFrameExtents(probe, dialog, 2, 3, 25, 4);
    // The popup gets the same property as the dialog, yet must report no frame, since a window
    // manager doesn't frame popups.
    SetFrameExtents(probe, popup, 2, 3, 25, 4);
    ReadFor(50);  // the property's news
    const RECT frame = backend->FrameExtents(dialog);
    EXPECT_EQ(frame.left, 2);
    EXPECT_EQ(frame.top, 25);
    EXPECT_EQ(frame.right, 3);
    EXPECT_EQ(frame.bottom, 4);
    const RECT unframed = backend->FrameExtents(popup);
    EXPECT_EQ(unframed.left + unframed.top + unframed.right + unframed.bottom, 0);
    // Its position is the client area's, whatever the frame.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(probe, dialog, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PWinGravity);
    EXPECT_EQ(hints.win_gravity, StaticGravity);
    backend->DestroyTopLevel(dialog);
    backend->DestroyTopLevel(popup);
}

TEST_F(X11DialogWindow, AsksAWindowManagerThatTakesTheRequestForTheFrameBeforeMapping) {
    PretendWindowManager manager(probe, true);
    TopLevelStyle style;
    style.width = 200;
    style.height = 100;
    style.dialog = true;
    const NativeWindow dialog = backend->CreateTopLevel(style);
    // CreateTopLevel returns 0 on failure, so the id is checked before it is used in requests.
    ASSERT_NE(dialog, 0u);
    // Sends out whatever the backend still has queued; NextFrameRequest does not wait for it.
    SyncBackend();
    EXPECT_EQ(manager.NextFrameRequest(), dialog);
    // The answer, set before the window is asked about: read at once.
    SetFrameExtents(probe, dialog, 1, 1, 20, 1);
    const RECT frame = backend->FrameExtents(dialog);
    EXPECT_EQ(frame.top, 20);
    EXPECT_EQ(frame.left, 1);
    backend->DestroyTopLevel(dialog);
}

// Covers both orders. A frame that arrives after the window is shown gives a Framed event; one
// already known before showing gives none, not even when it changes later from 1, 1, 20, 1 to 2,
// 2, 21, 2.
TEST_F(X11DialogWindow, AFrameThatComesOnlyAfterTheWindowIsShownIsReported) {
    const NativeWindow late = OpenDialog(0);
    SetFrameExtents(probe, late, 1, 1, 20, 1);
    const InputEvent framed = ReadFirst(InputKind::Framed);
    EXPECT_EQ(framed.window, late);
    EXPECT_EQ(backend->FrameExtents(late).top, 20);
    // Told before it was shown, the frame is no news after.
    TopLevelStyle style;
    style.width = 50;
    style.height = 40;
    const NativeWindow early = backend->CreateTopLevel(style);
    SetFrameExtents(probe, early, 1, 1, 20, 1);
    // Asking here makes sure that the backend knows the frame before the window is shown.
    ASSERT_EQ(backend->FrameExtents(early).top, 20);
    backend->ShowTopLevel(early, true);
    SetFrameExtents(probe, early, 2, 2, 21, 2);
    // Reads for a fixed time, as the absence of an event can't be waited for.
    EXPECT_TRUE(OfKind(ReadFor(100), InputKind::Framed).empty());
    backend->DestroyTopLevel(early);
}

// PointerRoot is a special value and no window id, so it must come out as 0 and not be passed on
// as a window.
TEST_F(X11DialogWindow, NoActiveWindowWhenTheFocusFollowsThePointer) {
    XSetInputFocus(probe, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(probe, False);
    EXPECT_EQ(backend->ActiveWindow(), 0u);
}

}  // namespace
}  // namespace platform::testing
