#!/usr/bin/env bash
# The layer check refuses every spelling of an include that points up or out of the layers, and
# lets a downward one pass. Usage: check_layers_test.sh CMAKE SOURCE_DIR
set -uo pipefail
cmake=$1
source_dir=$2
fixture=$source_dir/tests/cmake/layers
output=$("$cmake" -DROOT="$fixture/platform" -DTABLE="$fixture/layers.txt" \
    -P "$source_dir/cmake/CheckLayers.cmake" 2>&1)
status=$?
failed=0
if [ "$status" -eq 0 ]; then
    echo "the check passed a tree with upward includes"
    failed=1
fi
for refusal in \
    'low/Up.h: "high/High.h" is in layer high, above low' \
    'low/UpByRoot.h: "platform/high/High.h" is in layer high, above low' \
    'low/UpByRelative.h: "../high/High.h" is in layer high, above low' \
    'low/Outside.h: "outside/Other.h" lies outside the layers' \
    'high/inner/Inner.h: "high/High.h" is in layer high, above inner'; do
    if ! grep -qF "$refusal" <<<"$output"; then
        echo "missing refusal: $refusal"
        failed=1
    fi
done
if grep -q '^ *high/High.h:' <<<"$output"; then
    echo "a downward include was refused"
    failed=1
fi
[ "$failed" -eq 0 ] || echo "$output"
exit "$failed"
