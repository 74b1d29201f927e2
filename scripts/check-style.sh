#!/usr/bin/env bash
# Checks the tree's style as the machine keeps it: every C++ file as .clang-format lays it out, and
# clang-tidy's checks (.clang-tidy) clean over the project's own sources.
# Usage: scripts/check-style.sh BUILD_DIR   (a configured build, for its compile_commands.json)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: $0 BUILD_DIR}
cd "$root"

echo "-- clang-format"
git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror

echo "-- clang-tidy"
# The program and library sources; tests and benchmarks are left to the compiler's warnings (the
# test frameworks' macros trip checks that say nothing about our code).
sources=$(git ls-files '*.cpp' | grep -E '^(IFS|app|config|foundation|framework|platform|render|settings|tools)/')
# shellcheck disable=SC2086
run-clang-tidy -p "$build" -j"$(nproc)" -quiet $(printf "$root/%s " $sources) > "$build/clang-tidy.log" 2>&1 ||
    true
if grep -qE '(warning|error): ' "$build/clang-tidy.log"; then
    grep -E -A3 '(warning|error): ' "$build/clang-tidy.log" >&2
    echo "clang-tidy found problems (full log: $build/clang-tidy.log)" >&2
    exit 1
fi
echo "style clean"
