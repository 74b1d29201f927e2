// Input on a real X server, injected with XTest: keys arrive with their virtual-key codes, text,
// modifiers and auto-repeat; buttons, the wheel and motion with their positions.
#include "backend/x11/TestDisplay.h"

#include <windows.h>

#include "backend/x11/X11WinConstants.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <clocale>
#include <string>

namespace platform::testing {
namespace {

// Input is injected through the probe's connection and read back from the backend as InputEvents.
// The popup opened in SetUp grabs keyboard and pointer, so the injected input arrives there
// without a window manager or a focus change. Its place at 100, 50 is what tells window positions
// from screen positions. Injection only flushes; the helpers that read wait until enough events
// have come or a fixed time has passed.
class X11Input : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        // Without a probe or backend there is nothing to open the popup on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Topmost popup: it grabs the keyboard and pointer, so injected input comes to it.
        window = OpenPopup(100, 50, 400, 300);
        // Takes out the events that opening the window causes, so that the tests' reads start with
        // their own input.
        ReadFor(50);
    }

    // Presses the physical key that carries the keysym, without adding a modifier: a capital
    // letter needs Shift pressed separately. The assertion ends only this helper, not the test
    // that called it.
    void Key(KeySym keysym, bool press) {
        const KeyCode code = XKeysymToKeycode(probe, keysym);
        ASSERT_NE(code, 0) << "no key for keysym " << keysym;
        XTestFakeKeyEvent(probe, code, press ? True : False, CurrentTime);
        XFlush(probe);
    }
    void Tap(KeySym keysym) {
        Key(keysym, true);
        Key(keysym, false);
    }
    void Button(unsigned button, bool press) {
        XTestFakeButtonEvent(probe, button, press ? True : False, CurrentTime);
        XFlush(probe);
    }
    // The position is on the screen, not in the window.
    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(probe, DefaultScreen(probe), x, y, CurrentTime);
        XFlush(probe);
    }
    // Waits for at least so many presses and releases; more may come back, so callers check the
    // exact count. A 0 means that this kind is not waited for.
    std::vector<InputEvent> ReadKeys(std::size_t downs, std::size_t ups) {
        return ReadUntil([&](const std::vector<InputEvent>& read) {
            return OfKind(read, InputKind::KeyDown).size() >= downs &&
                   OfKind(read, InputKind::KeyUp).size() >= ups;
        });
    }

    // The popup that receives the input; a test that recreates the backend has to open a new one
    // and store it here.
    NativeWindow window = 0;
};

// One key with what its press must bring. The text is empty for keys that type nothing.
struct KeyCase {
    KeySym keysym;
    UINT virtualKey;
    const char* text;
};

TEST_F(X11Input, KeysArriveWithTheirVirtualKeysAndText) {
    const KeyCase cases[] = {
        {XK_a, 'A', "a"},
        {XK_q, 'Q', "q"},
        {XK_z, 'Z', "z"},
        {XK_0, '0', "0"},
        {XK_7, '7', "7"},
        {XK_F1, VK_F1, ""},
        {XK_F12, VK_F12, ""},
        {XK_Left, VK_LEFT, ""},
        {XK_Up, VK_UP, ""},
        {XK_Right, VK_RIGHT, ""},
        {XK_Down, VK_DOWN, ""},
        {XK_Home, VK_HOME, ""},
        {XK_End, VK_END, ""},
        {XK_Prior, VK_PRIOR, ""},
        {XK_Next, VK_NEXT, ""},
        {XK_Insert, VK_INSERT, ""},
        {XK_Delete, VK_DELETE, ""},
        {XK_BackSpace, VK_BACK, "\b"},
        {XK_Tab, VK_TAB, "\t"},
        {XK_Return, VK_RETURN, "\r"},
        {XK_Escape, VK_ESCAPE, "\x1b"},
        {XK_space, VK_SPACE, " "},
        {XK_KP_Add, VK_ADD, "+"},
        {XK_KP_Multiply, VK_MULTIPLY, "*"},
        {XK_KP_Enter, VK_RETURN, "\r"},
        {XK_semicolon, VK_OEM_1, ";"},
        {XK_equal, VK_OEM_PLUS, "="},
        {XK_comma, VK_OEM_COMMA, ","},
        {XK_minus, VK_OEM_MINUS, "-"},
        {XK_period, VK_OEM_PERIOD, "."},
        {XK_slash, VK_OEM_2, "/"},
        {XK_grave, VK_OEM_3, "`"},
        {XK_bracketleft, VK_OEM_4, "["},
        {XK_backslash, VK_OEM_5, "\\"},
        {XK_bracketright, VK_OEM_6, "]"},
        {XK_apostrophe, VK_OEM_7, "'"},
    };
    // Each key is read out completely before the next is pressed, so the counts of one belong to
    // that key alone.
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(XKeysymToString(key.keysym));
        Tap(key.keysym);
        const auto events = ReadKeys(1, 1);
        const auto downs = OfKind(events, InputKind::KeyDown);
        const auto ups = OfKind(events, InputKind::KeyUp);
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(downs[0].virtualKey, key.virtualKey);
        EXPECT_EQ(ups[0].virtualKey, key.virtualKey);
        EXPECT_EQ(downs[0].text, key.text);
        // Text comes with the press only.
        EXPECT_TRUE(ups[0].text.empty());
        EXPECT_FALSE(downs[0].repeat);
        EXPECT_EQ(downs[0].window, window);
    }
}

// Left and right keys give the same virtual key. Shift and Control show as MK flags; Alt has no
// such flag and shows in altDown instead.
TEST_F(X11Input, ModifierKeysAreGenericAndShowInTheState) {
    const struct {
        KeySym keysym;
        UINT virtualKey;
        UINT modifier;
        bool alt;
    } cases[] = {
        {XK_Shift_L, VK_SHIFT, MK_SHIFT, false},
        {XK_Shift_R, VK_SHIFT, MK_SHIFT, false},
        {XK_Control_L, VK_CONTROL, MK_CONTROL, false},
        {XK_Control_R, VK_CONTROL, MK_CONTROL, false},
        {XK_Alt_L, VK_MENU, 0, true},
    };
    for (const auto& key : cases) {
        SCOPED_TRACE(XKeysymToString(key.keysym));
        Key(key.keysym, true);
        // Pressed inside the modifier, so the order is fixed: downs are the modifier, then B; ups
        // are B, then the modifier.
        Tap(XK_b);
        Key(key.keysym, false);
        const auto events = ReadKeys(2, 2);
        const auto downs = OfKind(events, InputKind::KeyDown);
        const auto ups = OfKind(events, InputKind::KeyUp);
        ASSERT_EQ(downs.size(), 2u);
        ASSERT_EQ(ups.size(), 2u);
        EXPECT_EQ(downs[0].virtualKey, key.virtualKey);
        // X reports the state from before the event, without the key just pressed, so the backend
        // must add the modifier to its own press.
        EXPECT_EQ(downs[0].modifiers, key.modifier);
        EXPECT_EQ(downs[0].altDown, key.alt);
        EXPECT_EQ(downs[1].virtualKey, static_cast<UINT>('B'));
        EXPECT_EQ(downs[1].modifiers, key.modifier);
        EXPECT_EQ(downs[1].altDown, key.alt);
        EXPECT_EQ(ups[1].virtualKey, key.virtualKey);
        // For the same reason the modifier has to be taken out of its own release.
        EXPECT_EQ(ups[1].modifiers, 0u);
    }
}

TEST_F(X11Input, ShiftAndControlChangeTheText) {
    Key(XK_Shift_L, true);
    Tap(XK_a);
    Key(XK_Shift_L, false);
    Key(XK_Control_L, true);
    Tap(XK_c);
    Key(XK_Control_L, false);
    // The downs are Shift, A, Control, C, so the letters are at 1 and 3.
    const auto downs = OfKind(ReadKeys(4, 4), InputKind::KeyDown);
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[1].virtualKey, static_cast<UINT>('A'));
    EXPECT_EQ(downs[1].text, "A");
    EXPECT_EQ(downs[3].virtualKey, static_cast<UINT>('C'));
    // Control turns a letter into its control character: C is 0x43, and its low five bits give
    // 0x03.
    EXPECT_EQ(downs[3].text, "\x03");
}

// A keyboard with letters beyond ASCII (the test maps them to a spare key) types them as one
// character each, in UTF-8, whatever the process's locale.
TEST_F(X11Input, LettersOfLatin1ArriveAsOneCharacterEach) {
    int first = 0, last = 0;
    XDisplayKeycodes(probe, &first, &last);
    int spare = 0;
    // Goes down from the highest code and takes the first key with no keysym in any position, so
    // that no key in use is remapped.
    for (int code = last; code >= first && spare == 0; --code) {
        int perCode = 0;
        KeySym* syms = XGetKeyboardMapping(probe, static_cast<KeyCode>(code), 1, &perCode);
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && syms[i] == NoSymbol;
        XFree(syms);
        if (empty) spare = code;
    }
    ASSERT_NE(spare, 0) << "no spare key code";
    // The texts are the UTF-8 bytes of each character: XK_eacute is U+00E9, which becomes c3 a9.
    // The sharp s has the same keysym in both places, so Shift must not change it.
    const struct {
        KeySym lower;
        KeySym upper;
        const char* lowerText;
        const char* upperText;
    } cases[] = {
        {XK_eacute, XK_Eacute, "\xc3\xa9", "\xc3\x89"},
        {XK_udiaeresis, XK_Udiaeresis, "\xc3\xbc", "\xc3\x9c"},
        {XK_ssharp, XK_ssharp, "\xc3\x9f", "\xc3\x9f"},
        {XK_sterling, XK_yen, "\xc2\xa3", "\xc2\xa5"},
    };
    const char* locales[] = {"C", "C.UTF-8"};
    for (const char* locale : locales) {
        // A locale that the system doesn't have is passed over, not counted as a failure.
        if (setlocale(LC_ALL, locale) == nullptr) continue;
        // Xlib settles how it writes text when a connection opens.
        RecreateBackend(X11BackendOptions{});
        // The former popup went with the former backend.
        window = OpenPopup(100, 50, 400, 300);
        ReadFor(50);
        for (const auto& key : cases) {
            SCOPED_TRACE(std::string(locale) + " " + XKeysymToString(key.lower));
            KeySym syms[2] = {key.lower, key.upper};
            // The mapping belongs to the server, which tells every client of the change; the
            // backend must take it up before it translates the presses that follow.
            XChangeKeyboardMapping(probe, spare, 2, syms, 1);
            XSync(probe, False);
            const auto code = static_cast<KeyCode>(spare);
            XTestFakeKeyEvent(probe, code, True, CurrentTime);
            XTestFakeKeyEvent(probe, code, False, CurrentTime);
            // With Shift held the key's second keysym applies.
            Key(XK_Shift_L, true);
            XTestFakeKeyEvent(probe, code, True, CurrentTime);
            XTestFakeKeyEvent(probe, code, False, CurrentTime);
            Key(XK_Shift_L, false);
            // The Shift press lies between the two letters, so these are at 0 and 2.
            const auto downs = OfKind(ReadKeys(3, 3), InputKind::KeyDown);
            ASSERT_EQ(downs.size(), 3u);
            EXPECT_EQ(downs[0].text, key.lowerText);
            EXPECT_EQ(downs[2].text, key.upperText);
        }
    }
    // Locale and key mapping both outlast this test, so both are put back.
    setlocale(LC_ALL, "C");
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(probe, spare, 2, none, 1);
    XSync(probe, False);
}

TEST_F(X11Input, KeypadFollowsNumLock) {
    // Which modifier bit Num Lock uses depends on the server's keyboard map, so it is asked for.
    const unsigned numLock = XkbKeysymToModifiers(probe, XK_Num_Lock);
    ASSERT_NE(numLock, 0u);
    // The lock is set off, on and off again around the taps, which all happen before anything is
    // read. Each key event carries the state it was made with, so the first still reads as Home
    // and the second as 7. The last call leaves the lock off for later tests.
    XkbLockModifiers(probe, XkbUseCoreKbd, numLock, 0);
    Tap(XK_KP_Home);
    XkbLockModifiers(probe, XkbUseCoreKbd, numLock, numLock);
    Tap(XK_KP_Home);
    XkbLockModifiers(probe, XkbUseCoreKbd, numLock, 0);
    XFlush(probe);
    const auto downs = OfKind(ReadKeys(2, 2), InputKind::KeyDown);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].virtualKey, static_cast<UINT>(VK_HOME));
    EXPECT_EQ(downs[0].text, "");
    EXPECT_EQ(downs[1].virtualKey, static_cast<UINT>(VK_NUMPAD7));
    EXPECT_EQ(downs[1].text, "7");
}

TEST_F(X11Input, HeldKeyRepeatsWithoutKeyUp) {
    // Auto-repeat as X reports it without detectable auto-repeat: a release and a press that
    // share their time, sent here straight to the window.
    Key(XK_a, true);
    // The real press must be read first, so that the backend knows the key is held when the pairs
    // arrive.
    ASSERT_EQ(OfKind(ReadKeys(1, 0), InputKind::KeyDown).size(), 1u);
    XKeyEvent key{};
    key.display = probe;
    key.window = window;
    key.root = DefaultRootWindow(probe);
    key.keycode = XKeysymToKeycode(probe, XK_a);
    key.time = 123456;
    key.same_screen = True;
    // Two release and press pairs, all with the same time: each pair must become one repeated
    // press, without the release being reported.
    for (const int type : {KeyRelease, KeyPress, KeyRelease, KeyPress}) {
        key.type = type;
        XEvent event{};
        event.xkey = key;
        // Sent events go straight to the window and don't change the server's own idea of which
        // keys are down, so the key still counts as held.
        XSendEvent(probe, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    // The backend reads only when asked, so after this every pair waits for it in one piece,
    // as the server's own auto-repeat delivers them.
    XSync(probe, False);
    const auto repeated = ReadKeys(2, 0);
    const auto downs = OfKind(repeated, InputKind::KeyDown);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_TRUE(downs[0].repeat);
    EXPECT_TRUE(downs[1].repeat);
    EXPECT_EQ(downs[0].text, "a");
    EXPECT_TRUE(OfKind(repeated, InputKind::KeyUp).empty());

    // This release has no press of the same time after it, so it is a real one and must come
    // through as a single KeyUp.
    Key(XK_a, false);
    const auto released = ReadKeys(0, 1);
    EXPECT_EQ(OfKind(released, InputKind::KeyUp).size(), 1u);
    EXPECT_TRUE(OfKind(released, InputKind::KeyDown).empty());
}

TEST_F(X11Input, ButtonsArriveWithTheirFlags) {
    // With the window at 100, 50 the screen position 150, 80 is 50, 30 inside it.
    MovePointer(150, 80);
    const struct {
        unsigned button;
        UINT flag;
    } cases[] = {{1, MK_LBUTTON}, {2, MK_MBUTTON}, {3, MK_RBUTTON}};
    for (const auto& button : cases) {
        SCOPED_TRACE(button.button);
        Button(button.button, true);
        Button(button.button, false);
        const auto events = ReadUntil([](const std::vector<InputEvent>& read) {
            return !OfKind(read, InputKind::ButtonUp).empty();
        });
        const auto downs = OfKind(events, InputKind::ButtonDown);
        const auto ups = OfKind(events, InputKind::ButtonUp);
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(downs[0].button, static_cast<int>(button.button));
        EXPECT_EQ(ups[0].button, static_cast<int>(button.button));
        // X gives the buttons held before the event, so a press must have its own flag added and a
        // release must have it removed.
        EXPECT_EQ(downs[0].modifiers, button.flag);
        EXPECT_EQ(ups[0].modifiers, 0u);
        EXPECT_EQ(downs[0].x, 50);
        EXPECT_EQ(downs[0].y, 30);
        EXPECT_EQ(downs[0].screenX, 150);
        EXPECT_EQ(downs[0].screenY, 80);
    }
}

TEST_F(X11Input, ShiftShowsInButtonModifiers) {
    Key(XK_Shift_L, true);
    Button(1, true);
    Button(1, false);
    Key(XK_Shift_L, false);
    const InputEvent down = ReadFirst(InputKind::ButtonDown);
    // Shift comes from the state at the time of the press, the left button from the press itself.
    EXPECT_EQ(down.modifiers, static_cast<UINT>(MK_SHIFT | MK_LBUTTON));
    ReadFor(50);
}

// X reports the wheel as buttons: 4 and 5 are up and down, 6 and 7 left and right. One notch is
// 120, positive for up and for right.
TEST_F(X11Input, WheelTurnsAreOneEventEachAndNoButtons) {
    const struct {
        unsigned button;
        int delta;
        bool horizontal;
    } cases[] = {{4, 120, false}, {5, -120, false}, {6, -120, true}, {7, 120, true}};
    for (const auto& wheel : cases) {
        SCOPED_TRACE(wheel.button);
        Button(wheel.button, true);
        Button(wheel.button, false);
        // Reads for a fixed time instead of stopping at the first turn, so that a second event
        // from the button's release would be noticed.
        const auto events = ReadFor(150);
        const auto turns = OfKind(events, InputKind::Wheel);
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0].wheelDelta, wheel.delta);
        EXPECT_EQ(turns[0].wheelHorizontal, wheel.horizontal);
        EXPECT_TRUE(OfKind(events, InputKind::ButtonDown).empty());
        EXPECT_TRUE(OfKind(events, InputKind::ButtonUp).empty());
    }
}

TEST_F(X11Input, MotionCarriesWindowAndScreenPositions) {
    // Puts the pointer somewhere else first and reads that out, so the next move is a real change
    // of position.
    MovePointer(130, 70);
    ReadFor(50);
    MovePointer(345, 211);
    const auto events = ReadUntil([](const std::vector<InputEvent>& read) {
        const auto moves = OfKind(read, InputKind::Motion);
        // Motions may be merged, so the wait is for the last one to reach the target and not for a
        // number of them.
        return !moves.empty() && moves.back().screenX == 345;
    });
    const auto moves = OfKind(events, InputKind::Motion);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().window, window);
    // The window is at 100, 50, so 345 - 100 = 245 and 211 - 50 = 161.
    EXPECT_EQ(moves.back().x, 245);
    EXPECT_EQ(moves.back().y, 161);
    EXPECT_EQ(moves.back().screenX, 345);
    EXPECT_EQ(moves.back().screenY, 211);
}

TEST_F(X11Input, MotionsAreCoalescedOnlyWithinOneRead) {
    MovePointer(120, 60);
    ReadFor(50);
    InputEvent earlier;
    earlier.kind = InputKind::Motion;
    earlier.window = window;
    // No real motion has this position, so it shows whether the old event was overwritten.
    earlier.screenX = -1;
    std::vector<InputEvent> events{earlier};
    MovePointer(140, 90);
    MovePointer(160, 95);
    // New events are added behind those already in the list. Merging with the earlier motion would
    // keep the size at 1 until the tries run out, and the next check would fail.
    for (int tries = 0; tries < 40 && events.size() < 2; ++tries) backend->WaitForInput(50, events);
    // One new motion or two: whether the moves to 140 and 160 come in the same read is left to
    // timing.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].screenX, -1);
    EXPECT_EQ(events.back().kind, InputKind::Motion);
}

TEST_F(X11Input, TimesAreOnTheTickCountClock) {
    const DWORD before = GetTickCount();
    Tap(XK_x);
    const InputEvent down = ReadFirst(InputKind::KeyDown);
    const DWORD after = GetTickCount();
    // One unsigned comparison covers both ends and still holds when the tick count wraps. With
    // before 1000 and after 1020 a time of 1010 gives 10, within 20; a time of 990 would give
    // 4294967286 and fail.
    EXPECT_LE(down.time - before, after - before);
    ReadFor(20);
}

}  // namespace
}  // namespace platform::testing
