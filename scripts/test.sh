#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit tests on the headless
# backend, end-to-end tests on Xvfb and on a headless sway).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DNIMBOLUX_BUILD_TESTS=ON
# Unit tests in parallel; the end-to-end tests, which share the machine's X servers and clock,
# one at a time afterwards.
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)" -LE e2e
ctest --test-dir "$root/build" --output-on-failure -L e2e
