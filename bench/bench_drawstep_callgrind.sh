#!/usr/bin/env bash
# Instructions per point of DrawStep for each colour system and of the limit loop, counted by
# callgrind (repeatable on a noisy machine): the difference between runs of N1 and N2 batches,
# so that start-up and the first batches of the picture drop out. The defaults measure a
# picture between 10 and 20 million points, the state of bench_drawstep's timed loop. Solid,
# Shade and Intensity plot with SetPixel (the saver's window), the Lent kinds into the pixels of
# a DIB section (the tool's serial render), ShadeOffScreen also keeping the box it touched (the
# saver's Shade screens), ShadePalette with SetPixel in the colour cube (a 256-colour screen).
#   bench/bench_drawstep_callgrind.sh [BUILD_DIR] [N1] [N2]
set -euo pipefail
build=${1:-build}
n1=${2:-100000}
n2=${3:-200000}
bench=$build/bench/bench_drawstep
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$bench" --batches "$1" "$2" \
        >/dev/null 2>"$work/log" || true
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

printf '%-14s %12s %8s\n' kind per_point ratio
reference=""
for kind in Reference Solid Shade Intensity SolidLent ShadeLent IntensityLent ShadeOffScreen \
    ShadePalette; do
    low=$(instructions "$kind" "$n1")
    high=$(instructions "$kind" "$n2")
    perPoint=$(echo "scale=1; ($high - $low) / (($n2 - $n1) * 100)" | bc)
    [ -z "$reference" ] && reference=$perPoint
    printf '%-14s %12s %8.2f\n' "$kind" "$perPoint" "$(echo "$perPoint / $reference" | bc -l)"
done
