// gdi: filled in by the platform layer.
#ifndef NIMBOLUX_WIN_GDI_H
#define NIMBOLUX_WIN_GDI_H

#include "types.h"

#endif
