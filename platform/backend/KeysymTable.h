// Keysyms to Win32 virtual-key codes, for every backend whose keyboard speaks keysyms (X11 and,
// through xkbcommon, Wayland: both use the same numbers). Punctuation follows the US layout, as
// Windows' VK_OEM_* codes do. Plain numbers only, so no display library's header is needed.
#ifndef NIMBOLUX_PLATFORM_BACKEND_KEYSYMTABLE_H
#define NIMBOLUX_PLATFORM_BACKEND_KEYSYMTABLE_H

#include <windows.h>

#include <cstdint>

// FIXME: move to <windows.h> with the other virtual keys; guarded so that it may go there first.
#ifndef VK_F24
#define VK_F24 0x87
#endif
#ifndef VK_OEM_102
#define VK_OEM_102 0xE2
#endif

// A key that has no virtual-key code of its own (media keys, letters outside A-Z); it still
// arrives as a key so that, for example, it ends the screen saver.
#define NIMBOLUX_VK_UNMAPPED 0xFF

namespace platform {

using Keysym = std::uint32_t;

// The keysyms the keyboard code of the backends names.
namespace keysym {
constexpr Keysym kNone = 0;
constexpr Keysym kKeypadFirst = 0xff80;  // KP_Space
constexpr Keysym kKeypadLast = 0xffbd;   // KP_Equal
}  // namespace keysym

// NIMBOLUX_VK_UNMAPPED for keysyms without a virtual-key code.
UINT VirtualKeyFromKeysym(Keysym keysym);

// The keypad's keys, whose meaning (digit or movement) follows Num Lock.
constexpr bool IsKeypadKeysym(Keysym keysym) {
    return keysym >= keysym::kKeypadFirst && keysym <= keysym::kKeypadLast;
}

}  // namespace platform

#endif
