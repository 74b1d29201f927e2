// A key as USER keeps it, one byte per virtual key as GetKeyboardState gives it, and the bits of
// a key message's lParam.
#ifndef NIMBOLUX_PLATFORM_USER_KEYSTATE_H
#define NIMBOLUX_PLATFORM_USER_KEYSTATE_H

#include <windows.h>

namespace platform::user {

constexpr BYTE kKeyDown = 0x80;
constexpr BYTE kKeyToggled = 0x01;  // Caps Lock on, or pressed an odd number of times

// A press that finds the key up toggles it.
inline void PressKey(BYTE& state, bool down) {
    if (down && !(state & kKeyDown)) state ^= kKeyToggled;
    state = static_cast<BYTE>(down ? (state | kKeyDown) : (state & ~kKeyDown));
}

// GetKeyState's answer: the sign bit while down, bit 0 while toggled.
constexpr SHORT kKeyStateDown = static_cast<SHORT>(0x8000);

// A key message's lParam: the repeat count in the low word, the KF_ flags in the high word.
constexpr LPARAM KeyFlag(WORD flag) {
    return static_cast<LPARAM>(flag) << 16;
}

}  // namespace platform::user

#endif
