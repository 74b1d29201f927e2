// What a US keyboard types for a virtual key, as a display's keyboard mapping would say: the text
// the headless screen reports with a key, and TranslateMessage's for a key down a program posted
// itself (which no display has described).
#ifndef NIMBOLUX_PLATFORM_BACKEND_KEYTEXT_H
#define NIMBOLUX_PLATFORM_BACKEND_KEYTEXT_H

#include <windows.h>

#include <string>

namespace platform {

// Empty for a key that types nothing. Control with a letter types its control character.
std::string UsKeyText(UINT virtualKey, bool shift, bool control, bool capsLock);

}  // namespace platform

#endif
