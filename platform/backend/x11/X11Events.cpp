#include "backend/x11/X11Events.h"

#include "backend/x11/X11Keyboard.h"
#include "backend/x11/X11WinConstants.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <ctime>

// X names its focus events with macros that would hide our InputKind::FocusIn and FocusOut.
constexpr int kXFocusIn = FocusIn;
constexpr int kXFocusOut = FocusOut;
#undef FocusIn
#undef FocusOut

namespace platform::x11 {

namespace {

InputEvent At(InputKind kind, Window window, int x, int y, int screenX, int screenY) {
    InputEvent event;
    event.kind = kind;
    event.window = window;
    event.x = x;
    event.y = y;
    event.screenX = screenX;
    event.screenY = screenY;
    event.time = GetTickCount();
    return event;
}

UINT ButtonFlag(unsigned button) {
    switch (button) {
        case Button1:
            return MK_LBUTTON;
        case Button2:
            return MK_MBUTTON;
        case Button3:
            return MK_RBUTTON;
        default:
            return 0;
    }
}

// For XCheckIfEvent, which then takes nothing from the queue: notes the keys released in it.
Bool NoteRelease(Display*, XEvent* event, XPointer releasing) {
    if (event->type == KeyRelease)
        reinterpret_cast<std::bitset<256>*>(releasing)->set(event->xkey.keycode & 0xFF);
    return False;
}

// X numbers the wheel as buttons: 4 up, 5 down, 6 left, 7 right.
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;
constexpr unsigned kWheelLeft = 6;
constexpr unsigned kWheelRight = 7;

}  // namespace

X11EventTranslator::X11EventTranslator(const X11Connection& connection)
    : connection(connection), altMask(AltModifierMask(connection.Dpy())) {
    // Xlib writes typed text in Latin-1, whatever locale anything in the process may set; in a
    // UTF-8 locale it would write UTF-8, and ReadKey would encode it a second time.
    XkbSetXlibControls(connection.Dpy(), XkbLC_ForceLatin1Lookup, XkbLC_ForceLatin1Lookup);
}

void X11EventTranslator::Translate(XEvent& event, std::vector<InputEvent>& out,
                                   std::size_t batchStart) {
    switch (event.type) {
        case KeyPress:
            TranslateKey(event.xkey, true, out);
            break;
        case KeyRelease:
            TranslateKey(event.xkey, false, out);
            break;
        case ButtonPress:
            TranslateButton(event.xbutton, true, out);
            break;
        case ButtonRelease:
            TranslateButton(event.xbutton, false, out);
            break;
        case MotionNotify:
            TranslateMotion(event.xmotion, out, batchStart);
            break;
        case Expose:
            TranslateExpose(event.xexpose, out, batchStart);
            break;
        case kXFocusIn:
        case kXFocusOut:
            TranslateFocus(event.xfocus, out);
            break;
        case ClientMessage:
            TranslateClientMessage(event.xclient, out);
            break;
        case MappingNotify:
            XRefreshKeyboardMapping(&event.xmapping);
            altMask = AltModifierMask(connection.Dpy());
            break;
        default:
            break;
    }
}

void X11EventTranslator::TranslateKey(XKeyEvent& key, bool press, std::vector<InputEvent>& out) {
    if (!press && IsAutoRepeatRelease(key)) return;
    const KeyMeaning meaning = ReadKey(key);
    InputEvent event = At(press ? InputKind::KeyDown : InputKind::KeyUp, key.window, key.x, key.y,
                          key.x_root, key.y_root);
    event.virtualKey = meaning.virtualKey;
    event.repeat = press && keysDown[key.keycode];
    keysDown[key.keycode] = press;
    if (press) event.text = meaning.text;

    // The state is the one before the event; a modifier key counts as held once pressed.
    unsigned state = key.state;
    const unsigned own = meaning.virtualKey == VK_SHIFT     ? ShiftMask
                         : meaning.virtualKey == VK_CONTROL ? ControlMask
                         : meaning.virtualKey == VK_MENU    ? altMask
                                                            : 0;
    state = press ? state | own : state & ~own;
    event.modifiers = Modifiers(state);
    // Alt is down while its own key goes up, as for Windows' WM_SYSKEYUP.
    event.altDown = (state & altMask) != 0 || meaning.virtualKey == VK_MENU;
    out.push_back(std::move(event));
}

// Without detectable auto-repeat X reports a held key as a release and a press with the same time.
bool X11EventTranslator::IsAutoRepeatRelease(const XKeyEvent& release) {
    Display* display = connection.Dpy();
    if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
    XEvent next;
    XPeekEvent(display, &next);
    return next.type == KeyPress && next.xkey.keycode == release.keycode &&
           next.xkey.time == release.time && next.xkey.window == release.window;
}

void X11EventTranslator::TranslateButton(const XButtonEvent& button, bool press,
                                         std::vector<InputEvent>& out) {
    const unsigned number = button.button;
    if (number >= kWheelUp && number <= kWheelRight) {
        if (!press) return;
        InputEvent event =
            At(InputKind::Wheel, button.window, button.x, button.y, button.x_root, button.y_root);
        const bool positive = number != kWheelDown && number != kWheelLeft;
        event.wheelDelta = positive ? WHEEL_DELTA : -WHEEL_DELTA;
        event.wheelHorizontal = number == kWheelLeft || number == kWheelRight;
        event.modifiers = Modifiers(button.state);
        event.altDown = (button.state & altMask) != 0;
        out.push_back(std::move(event));
        return;
    }
    if (number < Button1 || number > Button3) return;
    InputEvent event = At(press ? InputKind::ButtonDown : InputKind::ButtonUp, button.window,
                          button.x, button.y, button.x_root, button.y_root);
    event.button = static_cast<int>(number);
    // As in Windows, the button's own flag shows its state after the event.
    const UINT own = ButtonFlag(number);
    const UINT modifiers = Modifiers(button.state);
    event.modifiers = press ? modifiers | own : modifiers & ~own;
    event.altDown = (button.state & altMask) != 0;
    out.push_back(std::move(event));
}

void X11EventTranslator::TranslateMotion(const XMotionEvent& motion, std::vector<InputEvent>& out,
                                         std::size_t batchStart) {
    InputEvent event =
        At(InputKind::Motion, motion.window, motion.x, motion.y, motion.x_root, motion.y_root);
    event.modifiers = Modifiers(motion.state);
    event.altDown = (motion.state & altMask) != 0;
    // A run of movements is worth only its last position, as Windows coalesces WM_MOUSEMOVE.
    if (out.size() > batchStart && out.back().kind == InputKind::Motion &&
        out.back().window == event.window) {
        out.back() = std::move(event);
    } else {
        out.push_back(std::move(event));
    }
}

void X11EventTranslator::TranslateExpose(const XExposeEvent& expose, std::vector<InputEvent>& out,
                                         std::size_t batchStart) {
    // One notice per series: the whole window is presented again anyway.
    if (expose.count != 0) return;
    const auto batch = out.begin() + static_cast<std::ptrdiff_t>(batchStart);
    const bool alreadyNoted = std::any_of(batch, out.end(), [&](const InputEvent& event) {
        return event.kind == InputKind::Exposed && event.window == expose.window;
    });
    if (!alreadyNoted) out.push_back(At(InputKind::Exposed, expose.window, 0, 0, 0, 0));
}

void X11EventTranslator::TranslateFocus(const XFocusChangeEvent& focus,
                                        std::vector<InputEvent>& out) {
    // Our own grabs and the pointer's wanderings do not move the focus.
    if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return;
    if (focus.detail == NotifyPointer || focus.detail == NotifyInferior) return;
    const bool in = focus.type == kXFocusIn;
    out.push_back(At(in ? InputKind::FocusIn : InputKind::FocusOut, focus.window, 0, 0, 0, 0));
    if (in) ReleaseKeysLetGoElsewhere(focus.window, out);
}

// Keys let go while another window had the focus never reached us; they go up when the focus
// comes back, or GetKeyState would report Shift or Alt held for good after Shift+Alt+Tab.
void X11EventTranslator::ReleaseKeysLetGoElsewhere(Window window, std::vector<InputEvent>& out) {
    if (keysDown.none()) return;
    Display* display = connection.Dpy();
    char held[32] = {};
    XQueryKeymap(display, held);
    // The answer comes after every event before it, so a release still to be read is in
    // Xlib's queue by now: that key goes up by its own event.
    std::bitset<256> releasing;
    XEvent unused;
    XCheckIfEvent(display, &unused, NoteRelease, reinterpret_cast<XPointer>(&releasing));
    for (std::size_t code = 0; code < keysDown.size(); ++code) {
        if (!keysDown[code] || releasing[code] || (held[code / 8] >> (code % 8)) & 1) continue;
        keysDown[code] = false;
        XKeyEvent release{};
        release.type = KeyRelease;
        release.display = display;
        release.window = window;
        release.keycode = static_cast<unsigned>(code);
        InputEvent event = At(InputKind::KeyUp, window, 0, 0, 0, 0);
        event.virtualKey = ReadKey(release).virtualKey;
        event.altDown = event.virtualKey == VK_MENU;
        out.push_back(std::move(event));
    }
}

void X11EventTranslator::TranslateClientMessage(const XClientMessageEvent& message,
                                                std::vector<InputEvent>& out) {
    const X11Atoms& atoms = connection.Atoms();
    if (message.message_type != atoms.wmProtocols || message.format != 32) return;
    if (static_cast<Atom>(message.data.l[0]) != atoms.wmDeleteWindow) return;
    out.push_back(At(InputKind::CloseRequest, message.window, 0, 0, 0, 0));
}

UINT X11EventTranslator::Modifiers(unsigned state) const {
    UINT modifiers = 0;
    if (state & ShiftMask) modifiers |= MK_SHIFT;
    if (state & ControlMask) modifiers |= MK_CONTROL;
    if (state & Button1Mask) modifiers |= MK_LBUTTON;
    if (state & Button2Mask) modifiers |= MK_MBUTTON;
    if (state & Button3Mask) modifiers |= MK_RBUTTON;
    return modifiers;
}

}  // namespace platform::x11
