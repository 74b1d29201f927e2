// Virtual-key codes the X11 backend reports that <windows.h> does not declare (yet), and the
// code of a key without one.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11WINCONSTANTS_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11WINCONSTANTS_H

#include <windows.h>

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

#endif
