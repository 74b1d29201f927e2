#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit tests on the headless
# backend, end-to-end tests on Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DNIMBOLUX_BUILD_TESTS=ON
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
