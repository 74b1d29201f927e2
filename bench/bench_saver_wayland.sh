#!/usr/bin/env bash
# The saver on Wayland against the saver on X11, on the same machine in one run, both 1920x1080
# with the default Solid profile: points per second of the drawing thread and the GUI thread's
# share of a core while it draws (bench_saver_display, 5 seeds of 4 s each per round). Rounds
# alternate between a private Xvfb server and a private headless sway (no GPU, no input
# devices; started as nobody when run as root, since sway refuses root), so that both see the
# same load; the summary gives each display's medians, the ratio of the medians and the median
# of the ratios of the same seed in the same round.
# Usage: bench/bench_saver_wayland.sh build/bench/bench_saver_display [ROUNDS]
set -euo pipefail
bench=$(realpath "$1")
rounds=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
chmod 755 "$work"
sway_pid=""
trap '[ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null; rm -rf "$work"' EXIT
printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\n' >"$work/control.ini"
printf 'output HEADLESS-1 resolution 1920x1080 position 0 0\ndefault_border none\n' \
    >"$work/sway.conf"
chmod 644 "$work/control.ini" "$work/sway.conf"

as_user=()
runtime=$work/runtime
mkdir -p "$runtime" "$work/state"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$runtime" "$work/state"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$runtime"
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" sway -c "$work/sway.conf" \
    >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
    display=$(ls "$runtime" 2>/dev/null | grep -E '^wayland-[0-9]+$' | head -1 || true)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || { echo "sway did not start:" >&2; cat "$work/sway.log" >&2; exit 1; }

# One round on one display: "points_per_second gui_core_share" per seed.
run_x11() {
    NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work XDG_STATE_HOME=$work/state \
        "$root/tests/e2e/with-xvfb.sh" --screen 1920x1080x24 "$bench" --benchmark_format=csv \
        2>/dev/null
}
run_wayland() {
    env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" \
        NIMBOLUX_BACKEND=wayland NIMBOLUX_WINDIR="$work" XDG_STATE_HOME="$work/state" \
        "${as_user[@]}" "$bench" --benchmark_format=csv 2>/dev/null
}
# Google Benchmark's CSV: the user counters are the last columns, named in the header.
counters() {
    awk -F, 'NR == 1 {for (i = 1; i <= NF; ++i) column[$i] = i; next}
             /SaverOnDisplay/ {print $column["\"points_per_second\""], $column["\"gui_core_share\""]}'
}
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$work/x11"
: >"$work/wayland"
for round in $(seq "$rounds"); do
    run_x11 | counters | tee -a "$work/x11" | sed "s/^/round $round x11:     /"
    run_wayland | counters | tee -a "$work/wayland" | sed "s/^/round $round wayland: /"
done
x11_points=$(awk '{print $1}' "$work/x11" | median)
wayland_points=$(awk '{print $1}' "$work/wayland" | median)
echo "median points/s: x11 $x11_points, wayland $wayland_points, ratio wayland/x11" \
    "$(awk -v w="$wayland_points" -v x="$x11_points" 'BEGIN {printf "%.3f", w / x}')"
# The same seed on both displays draws the same fractals: the ratio per seed and round.
echo "median ratio per seed and round, wayland/x11:" \
    "$(paste "$work/wayland" "$work/x11" | awk '{printf "%.4f\n", $1 / $3}' | median)"
echo "median GUI thread share of a core: x11 $(awk '{print $2}' "$work/x11" | median)," \
    "wayland $(awk '{print $2}' "$work/wayland" | median)"
