// Keyboard mapping: a key event's virtual key (through the keysym table both backends share) and
// the text it types.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11KEYBOARD_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11KEYBOARD_H

#include <windows.h>

#include <X11/Xlib.h>

#include <string>

namespace platform::x11 {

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
