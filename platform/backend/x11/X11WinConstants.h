// Virtual-key codes the X11 backend reports that <windows.h> does not declare (yet), and the
// code of a key without one: they live with the keysym table both backends share.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11WINCONSTANTS_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11WINCONSTANTS_H

#include "backend/KeysymTable.h"

#endif
