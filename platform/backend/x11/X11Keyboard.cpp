#include "backend/x11/X11Keyboard.h"

#include "backend/x11/X11Text.h"
#include "backend/x11/X11WinConstants.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace platform::x11 {

namespace {

UINT KeypadVirtualKey(KeySym keysym) {
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + (keysym - XK_KP_0);
    switch (keysym) {
        case XK_KP_Home:
            return VK_HOME;
        case XK_KP_End:
            return VK_END;
        case XK_KP_Prior:
            return VK_PRIOR;
        case XK_KP_Next:
            return VK_NEXT;
        case XK_KP_Left:
            return VK_LEFT;
        case XK_KP_Up:
            return VK_UP;
        case XK_KP_Right:
            return VK_RIGHT;
        case XK_KP_Down:
            return VK_DOWN;
        case XK_KP_Insert:
            return VK_INSERT;
        case XK_KP_Delete:
            return VK_DELETE;
        case XK_KP_Begin:
            return VK_CLEAR;
        case XK_KP_Enter:
            return VK_RETURN;
        case XK_KP_Space:
            return VK_SPACE;
        case XK_KP_Tab:
            return VK_TAB;
        case XK_KP_Multiply:
            return VK_MULTIPLY;
        case XK_KP_Add:
            return VK_ADD;
        case XK_KP_Separator:
            return VK_SEPARATOR;
        case XK_KP_Subtract:
            return VK_SUBTRACT;
        case XK_KP_Decimal:
            return VK_DECIMAL;
        case XK_KP_Divide:
            return VK_DIVIDE;
        default:
            return NIMBOLUX_VK_UNMAPPED;
    }
}

UINT PunctuationVirtualKey(KeySym keysym) {
    switch (keysym) {
        case XK_semicolon:
            return VK_OEM_1;
        case XK_equal:
            return VK_OEM_PLUS;
        case XK_comma:
            return VK_OEM_COMMA;
        case XK_minus:
            return VK_OEM_MINUS;
        case XK_period:
            return VK_OEM_PERIOD;
        case XK_slash:
            return VK_OEM_2;
        case XK_grave:
            return VK_OEM_3;
        case XK_bracketleft:
            return VK_OEM_4;
        case XK_backslash:
            return VK_OEM_5;
        case XK_bracketright:
            return VK_OEM_6;
        case XK_apostrophe:
            return VK_OEM_7;
        case XK_less:
            return VK_OEM_102;
        default:
            return NIMBOLUX_VK_UNMAPPED;
    }
}

UINT FunctionVirtualKey(KeySym keysym) {
    switch (keysym) {
        case XK_BackSpace:
            return VK_BACK;
        case XK_Tab:
        case XK_ISO_Left_Tab:
            return VK_TAB;
        case XK_Clear:
            return VK_CLEAR;
        case XK_Return:
            return VK_RETURN;
        case XK_Pause:
            return VK_PAUSE;
        case XK_Escape:
            return VK_ESCAPE;
        case XK_space:
            return VK_SPACE;
        case XK_Prior:
            return VK_PRIOR;
        case XK_Next:
            return VK_NEXT;
        case XK_End:
            return VK_END;
        case XK_Home:
            return VK_HOME;
        case XK_Left:
            return VK_LEFT;
        case XK_Up:
            return VK_UP;
        case XK_Right:
            return VK_RIGHT;
        case XK_Down:
            return VK_DOWN;
        case XK_Print:
            return VK_SNAPSHOT;
        case XK_Insert:
            return VK_INSERT;
        case XK_Delete:
            return VK_DELETE;
        case XK_Help:
            return VK_HELP;
        case XK_Shift_L:
        case XK_Shift_R:
            return VK_SHIFT;
        case XK_Control_L:
        case XK_Control_R:
            return VK_CONTROL;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R:
        case XK_ISO_Level3_Shift:
            return VK_MENU;
        case XK_Caps_Lock:
            return VK_CAPITAL;
        case XK_Num_Lock:
            return VK_NUMLOCK;
        case XK_Scroll_Lock:
            return VK_SCROLL;
        case XK_Super_L:
            return VK_LWIN;
        case XK_Super_R:
            return VK_RWIN;
        case XK_Menu:
            return VK_APPS;
        default:
            return NIMBOLUX_VK_UNMAPPED;
    }
}

}  // namespace

UINT VirtualKeyFromKeysym(KeySym keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return 'A' + (keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z) return 'A' + (keysym - XK_A);
    if (keysym >= XK_0 && keysym <= XK_9) return '0' + (keysym - XK_0);
    if (keysym >= XK_F1 && keysym <= XK_F24) return VK_F1 + (keysym - XK_F1);
    if (IsKeypadKey(keysym)) return KeypadVirtualKey(keysym);
    const UINT punctuation = PunctuationVirtualKey(keysym);
    if (punctuation != NIMBOLUX_VK_UNMAPPED) return punctuation;
    return FunctionVirtualKey(keysym);
}

KeyMeaning ReadKey(XKeyEvent& event) {
    char buffer[32];
    KeySym typed = NoSymbol;
    const int length = XLookupString(&event, buffer, sizeof buffer, &typed, nullptr);

    const KeySym unshifted = XLookupKeysym(&event, 0);
    KeyMeaning meaning;
    if (IsKeypadKey(unshifted) && typed != NoSymbol) {
        meaning.virtualKey = VirtualKeyFromKeysym(typed);
    } else {
        meaning.virtualKey = VirtualKeyFromKeysym(unshifted != NoSymbol ? unshifted : typed);
        if (meaning.virtualKey == NIMBOLUX_VK_UNMAPPED) {
            meaning.virtualKey = VirtualKeyFromKeysym(XLookupKeysym(&event, 1));
        }
    }
    // Delete types DEL in X but no character in Windows. Xlib writes Latin-1 (X11Events.cpp
    // asks it to); the backend hands on UTF-8.
    if (length > 0 && meaning.virtualKey != VK_DELETE)
        meaning.text = Utf8FromLatin1(std::string(buffer, static_cast<std::size_t>(length)));
    return meaning;
}

unsigned AltModifierMask(Display* display) {
    XModifierKeymap* map = XGetModifierMapping(display);
    if (map == nullptr) return Mod1Mask;
    const KeyCode altLeft = XKeysymToKeycode(display, XK_Alt_L);
    const KeyCode metaLeft = XKeysymToKeycode(display, XK_Meta_L);
    unsigned mask = Mod1Mask;
    // The map has max_keypermod key codes for each of Shift, Lock, Control and Mod1 to Mod5.
    for (int modifier = Mod1MapIndex; modifier <= Mod5MapIndex; ++modifier) {
        const KeyCode* codes = map->modifiermap + modifier * map->max_keypermod;
        bool holdsAlt = false;
        for (int i = 0; i < map->max_keypermod; ++i) {
            holdsAlt = holdsAlt || (codes[i] != 0 && (codes[i] == altLeft || codes[i] == metaLeft));
        }
        if (holdsAlt) {
            mask = 1u << modifier;
            break;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

}  // namespace platform::x11
