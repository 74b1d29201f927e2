#!/usr/bin/env bash
# Checks the tree's style as the machine keeps it: every C++ file as .clang-format lays it out, and
# clang-tidy's checks (.clang-tidy) clean over the project's own sources.
# Usage: scripts/check-style.sh BUILD_DIR   (a configured build, for its compile_commands.json)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
cd "$root"
database=$build/compile_commands.json
if [ ! -f "$database" ]; then
    echo "no $database: configure the build first" >&2
    exit 1
fi

# Both checks run, so that one report shows everything; either one failing fails the script.
failed=0
echo "-- clang-format"
if ! git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run -Werror; then
    echo "clang-format: files above differ from .clang-format" >&2
    failed=1
fi

echo "-- clang-tidy"
# The program and library sources; tests and benchmarks are left to the compiler's warnings (the
# test frameworks' macros trip checks that say nothing about our code).
mapfile -t sources < <(git ls-files '*.cpp' |
    grep -E '^(IFS|app|config|foundation|framework|platform|render|settings|tools)/')
# run-clang-tidy quietly skips a file the build does not compile, so a source the database lacks
# would never be checked: that is a failure of its own.
unchecked=0
for source in "${sources[@]}"; do
    if ! grep -qF "\"file\": \"$root/$source\"" "$database"; then
        echo "$source is not in $database" >&2
        unchecked=1
    fi
done
[ "$unchecked" -eq 0 ] || exit 1
# Each file names itself as a pattern anchored at both ends, so that one never matches another.
patterns=()
for source in "${sources[@]}"; do
    # shellcheck disable=SC2016 # the sed expression is meant literally
    patterns+=("^$(printf '%s' "$root/$source" | sed 's/[.[\*^$()+?{}|]/\\&/g')\$")
done
log=$build/clang-tidy.log
# Every finding is an error (.clang-tidy's WarningsAsErrors), so run-clang-tidy's status says
# whether the tree is clean; a file clang-tidy could not read fails it as well.
status=0
run-clang-tidy -p "$build" -j"$(nproc)" -quiet "${patterns[@]}" > "$log" 2>&1 || status=$?
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
if [ "$status" -ne 0 ] || grep -qE '(warning|error): ' "$log"; then
    grep -E -A3 '(warning|error): |^Error ' "$log" >&2 || tail -20 "$log" >&2
    echo "clang-tidy found problems (full log: $log)" >&2
    failed=1
else
    echo "clang-tidy clean"
fi
[ "$failed" -eq 0 ] || exit 1
echo "style clean"
