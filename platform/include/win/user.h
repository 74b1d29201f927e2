// user: filled in by the platform layer.
#ifndef NIMBOLUX_WIN_USER_H
#define NIMBOLUX_WIN_USER_H

#include "types.h"

#endif
