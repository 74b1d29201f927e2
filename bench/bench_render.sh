#!/usr/bin/env bash
# Whole renders of nimbolux-ifs: 100 million points at 1920x1080 of a 4-rule Linear IFS (the
# fern's maps, equal weights), per colour system and thread count, wall time and peak memory as
# medians of 5 runs, and the share of the wall time that encoding the PNG takes (bench_png --file
# on the picture); then flam3-render (Debian flam3-utils) on one thread and on all threads on the
# same IFS: the same maps as linear transforms, equal weights, the same view, quality = points /
# pixels, and how many times longer it takes than nimbolux-ifs (Solid) on as many threads.
#   bench/bench_render.sh [BUILD_DIR] [POINTS] [RUNS]
set -euo pipefail
build=${1:-build}
points=${2:-100000000}
runs=${3:-5}
tool=$build/tools/nimbolux-ifs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)

cat >"$work/fern.ifs" <<'IFS'
ColourSystem=Solid
SolidColour=255 160 32
Rule=Linear 1 0 0 0 0 0.16 0 1 0.5 0 0.5
Rule=Linear 1 0.85 0.04 0 -0.04 0.85 1.6 0 0.75 1 0.25
Rule=Linear 1 0.2 -0.26 0 0.23 0.22 1.6 0.5 1 0.25 0.5
Rule=Linear 1 -0.15 0.28 0 0.26 0.24 0.44 1 1 1 0.125
IFS

# "SECONDS KILOBYTES" of the median run (by time) of a command: wall time to the millisecond,
# peak resident memory from /usr/bin/time.
median() {
    local -a times=()
    local start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=("$(echo "scale=3; ($end - $start) / 1000000000" | bc) $(cat "$work/time")")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# The machine may be shared: its load tells how many cores were free.
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) on $cores cores"
declare -A ours
printf '%-10s %-8s %9s %9s %10s\n' colours threads seconds speedup peak_MB
for colours in Solid Shade Intensity; do
    sed "s/^ColourSystem=.*/ColourSystem=$colours/" "$work/fern.ifs" >"$work/$colours.ifs"
    one=""
    for threads in 1 2 4 8 "$cores" serial; do
        if [ "$threads" = serial ]; then mode=(--serial); else mode=(--threads "$threads"); fi
        read -r seconds kilobytes < <(median "$tool" render "$work/$colours.ifs" --points "$points" \
            --size 1920x1080 "${mode[@]}" -o "$work/out.png")
        [ -z "$one" ] && one=$seconds
        ours[$colours.$threads]=$seconds
        printf '%-10s %-8s %9.3f %9.2f %10.1f\n' "$colours" "$threads" "$seconds" \
            "$(echo "$one / $seconds" | bc -l)" "$(echo "$kilobytes / 1024" | bc -l)"
    done
    # The last picture is the serial one; the all-cores one is drawn again for its encoding.
    "$tool" render "$work/$colours.ifs" --points "$points" --size 1920x1080 -o "$work/out.png"
    read -r milliseconds bytes < <("$build/bench/bench_png" --file "$work/out.png")
    printf '%-10s PNG encoding %.1f ms, %d bytes: %.1f %% of the all-cores render\n' "$colours" \
        "$milliseconds" "$bytes" "$(echo "$milliseconds / 10 / ${ours[$colours.$cores]}" | bc -l)"
done

if ! command -v flam3-render >/dev/null; then
    echo "flam3-render not found (apt-get install flam3-utils): no comparison" >&2
    exit 0
fi
# Our view: the fitted range plus 10 % margin fills the tighter direction (PrepareDisplay).
"$tool" render "$work/Solid.ifs" --points 100 --size 1920x1080 -o "$work/view.png"
read -r xmin ymin xmax ymax < <("$tool" describe "$work/view.png" | sed -n 's/^Range=//p')
quality=$(echo "$points / (1920 * 1080)" | bc -l)
python3 - "$xmin" "$ymin" "$xmax" "$ymax" "$quality" >"$work/fern.flame" <<'PY'
import sys
xmin, ymin, xmax, ymax, quality = map(float, sys.argv[1:])
scale = min(1920 / (1.1 * (xmax - xmin)), 1080 / (1.1 * (ymax - ymin)))
maps = [(0, 0, 0, 0, 0.16, 0), (0.85, 0.04, 0, -0.04, 0.85, 1.6),
        (0.2, -0.26, 0, 0.23, 0.22, 1.6), (-0.15, 0.28, 0, 0.26, 0.24, 0.44)]
print('<flames><flame size="1920 1080" center="%r %r" scale="%r" quality="%r" oversample="1" '
      'filter="0" supersample="1" passes="1" temporal_samples="1" estimator_radius="0" '
      'brightness="4" gamma="1" background="0 0 0">' % ((xmin + xmax) / 2, (ymin + ymax) / 2,
                                                       scale, quality))
for a, b, c, d, e, f in maps:
    # flam3's coefs are xx yx xy yy ox oy: x' = xx*x + xy*y + ox, y' = yx*x + yy*y + oy.
    print('<xform weight="1" color="0" linear="1" coefs="%r %r %r %r %r %r"/>' % (a, d, b, e, c, f))
for i in range(256):
    print('<color index="%d" rgb="255 160 32"/>' % i)
print('</flame></flames>')
PY
for threads in 1 "$cores"; do
    read -r seconds kilobytes < <(median env in="$work/fern.flame" out="$work/flam3.png" \
        format=png nthreads="$threads" flam3-render)
    printf '%-10s %-8s %9.3f %9s %10.1f  %.2f times nimbolux-ifs Solid on %s\n' flam3 "$threads" \
        "$seconds" "" "$(echo "$kilobytes / 1024" | bc -l)" \
        "$(echo "$seconds / ${ours[Solid.$threads]}" | bc -l)" "$threads"
done
