#!/usr/bin/env bash
# Installs what is missing, builds, and runs the screen saver: on the user's display when there is
# one (the Wayland compositor first, natively, else the X display), otherwise on a headless screen for a few seconds, writing a snapshot PNG (the program asks
# for the headless screen itself: without NIMBOLUX_BACKEND=headless it refuses to run without a
# display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
NIMBOLUX_TARGETS="nimbolux nimbolux-ifs" "$root/scripts/build.sh" "$root/build"
wayland_socket=${WAYLAND_DISPLAY:-}
[ -n "$wayland_socket" ] && [ "${wayland_socket#/}" = "$wayland_socket" ] &&
    wayland_socket=${XDG_RUNTIME_DIR:-/nonexistent}/$wayland_socket
if [ -n "$wayland_socket" ] && [ -S "$wayland_socket" ]; then
    NIMBOLUX_BACKEND=wayland exec "$root/build/app/nimbolux" /s
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    NIMBOLUX_BACKEND=x11 exec "$root/build/app/nimbolux" /s
fi
snapshot=${NIMBOLUX_SNAPSHOT:-$root/nimbolux-snapshot.png}
echo "No display: running on a headless 1920x1080 screen for 5 seconds." >&2
NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=${NIMBOLUX_SCREEN:-1920x1080x32} NIMBOLUX_SNAPSHOT=$snapshot \
    timeout -s TERM 5 "$root/build/app/nimbolux" /s || [ $? -eq 124 ]
echo "Snapshot of the screen: $snapshot" >&2
