// Keyboard mapping: X keysyms to Win32 virtual-key codes, and a key event's virtual key and the
// text it types. Punctuation follows the US layout, as Windows' VK_OEM_* codes do.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11KEYBOARD_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11KEYBOARD_H

#include <windows.h>

#include <X11/Xlib.h>

#include <string>

namespace platform::x11 {

// NIMBOLUX_VK_UNMAPPED for keysyms without a virtual-key code.
UINT VirtualKeyFromKeysym(KeySym keysym);

struct KeyMeaning {
    UINT virtualKey = 0;
    std::string text;  // Latin-1, as XLookupString types it; empty when the key types nothing
};

// The unshifted keysym names the key; keypad keys follow Num Lock (digits or movement), and a key
// whose unshifted symbol has no code tries its shifted one (digits on AZERTY keyboards).
KeyMeaning ReadKey(XKeyEvent& event);

// The modifier bit that Alt sets in event states (Mod1 on most keyboards).
unsigned AltModifierMask(Display* display);

}  // namespace platform::x11

#endif
