#!/usr/bin/env bash
# Configures and builds Nimbolux into a build directory (default: build/).
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
# NIMBOLUX_TARGETS, if set, names the targets to build instead of everything.
# Warnings are errors here (NIMBOLUX_WERROR); a later -DNIMBOLUX_WERROR=OFF argument wins.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBOLUX_WERROR=ON "$@" >/dev/null
targets=()
for target in ${NIMBOLUX_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
