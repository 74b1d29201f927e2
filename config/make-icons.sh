#!/usr/bin/env bash
# Draws the program's icon, the IFS fractal of icon.ifs, into icon-N.png beside this script in
# the sizes NIMBOLUX.rc's ICON statement lists. The pictures are kept in the repository; run this
# after changing icon.ifs:
#     config/make-icons.sh [path/to/nimbolux-ifs]     (default: build/tools/nimbolux-ifs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ifs=${1:-$here/../build/tools/nimbolux-ifs}
if [ ! -x "$ifs" ]; then
    echo "make-icons.sh: $ifs not found; build the nimbolux-ifs target first" >&2
    exit 1
fi
for size in 16 32 48 64 128 256; do
    # The same number of points per pixel at every size, so small icons are as dense as large.
    "$ifs" render "$here/icon.ifs" --size "${size}x${size}" --points $((size * size * 16)) \
        --seed 1 --compression small -o "$here/icon-$size.png"
done
