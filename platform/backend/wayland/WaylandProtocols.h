// The client side of the protocols beyond the core one, as wayland-scanner makes it at build
// time. The layer shell's C names an argument "namespace", a keyword in C++, so it is renamed
// while its header is read.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDPROTOCOLS_H
#define NIMBOLUX_PLATFORM_BACKEND_WAYLAND_WAYLANDPROTOCOLS_H

#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

// clang (and clang-tidy) refuse a macro named after a keyword unless told that it is meant.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include "wlr-output-power-management-unstable-v1-client-protocol.h"

#endif
