// The Win32 subset Nimbolux runs on. Our own declarations, grown from what the program needs;
// the implementation lives in platform/ and runs on X11 or on a headless screen.
#ifndef NIMBOLUX_WINDOWS_H
#define NIMBOLUX_WINDOWS_H

#include "win/gdi.h"
#include "win/kernel.h"
#include "win/power.h"
#include "win/types.h"
#include "win/user.h"

#endif
