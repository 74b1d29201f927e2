#!/usr/bin/env bash
# The call check refuses a library that calls a layer above it, and lets a downward call pass.
# Usage: check_layer_symbols_test.sh CMAKE CXX AR NM SOURCE_DIR
set -uo pipefail
cmake=$1
cxx=$2
ar=$3
nm=$4
source_dir=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for layer in low high; do
    "$cxx" -c "$source_dir/tests/cmake/symbols/$layer.cpp" -o "$work/$layer.o" || exit 1
    "$ar" rcs "$work/lib$layer.a" "$work/$layer.o" || exit 1
done
printf 'low|%s|\nhigh|%s|low\n' "$work/liblow.a" "$work/libhigh.a" >"$work/table.txt"
output=$("$cmake" -DNM="$nm" -DTABLE="$work/table.txt" \
    -P "$source_dir/cmake/CheckLayerSymbols.cmake" 2>&1)
status=$?
failed=0
if [ "$status" -eq 0 ]; then
    echo "the check passed a library that calls up"
    failed=1
fi
if ! grep -qF 'low calls High() of layer high' <<<"$output"; then
    echo "missing refusal of the upward call"
    failed=1
fi
if grep -qF 'high calls' <<<"$output"; then
    echo "a downward call was refused"
    failed=1
fi
[ "$failed" -eq 0 ] || echo "$output"
exit "$failed"
