// kernel: filled in by the platform layer.
#ifndef NIMBOLUX_WIN_KERNEL_H
#define NIMBOLUX_WIN_KERNEL_H

#include "types.h"

#endif
