// The registered window classes and the extra bytes classes and windows carry. With the USER lock
// held.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWCLASSES_H
#define NIMBOLUX_PLATFORM_USER_WINDOWCLASSES_H

#include <windows.h>

#include <memory>
#include <vector>

#include "user/Window.h"

namespace platform::user {

// By name (case-insensitively) or by atom; null when no class is registered so.
std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom);

// A pointer-sized value at a byte offset of the extra bytes of a class or a window.
bool ExtraValue(std::vector<unsigned char>& bytes, int offset, LONG_PTR* value, bool write);

}  // namespace platform::user

#endif
