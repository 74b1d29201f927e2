#include "backend/x11/X11Keyboard.h"

#include "backend/KeysymTable.h"
#include "backend/x11/X11Text.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace platform::x11 {

KeyMeaning ReadKey(XKeyEvent& event) {
    char buffer[32];
    KeySym typed = NoSymbol;
    const int length = XLookupString(&event, buffer, sizeof buffer, &typed, nullptr);

    const KeySym unshifted = XLookupKeysym(&event, 0);
    KeyMeaning meaning;
    if (IsKeypadKeysym(static_cast<Keysym>(unshifted)) && typed != NoSymbol) {
        meaning.virtualKey = VirtualKeyFromKeysym(static_cast<Keysym>(typed));
    } else {
        meaning.virtualKey =
            VirtualKeyFromKeysym(static_cast<Keysym>(unshifted != NoSymbol ? unshifted : typed));
        if (meaning.virtualKey == NIMBOLUX_VK_UNMAPPED) {
            meaning.virtualKey =
                VirtualKeyFromKeysym(static_cast<Keysym>(XLookupKeysym(&event, 1)));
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
