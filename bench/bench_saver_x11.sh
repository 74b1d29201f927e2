#!/usr/bin/env bash
# The saver on a real X server (Xvfb, 1920x1080), default Solid profile:
#  1. CPU of the GUI thread (message loop and presenting to X) while the saver draws, as its
#     share of one core, from /proc/<pid>/task/<tid>/stat; the drawing thread's share beside it.
#  2. Time from a key press (xdotool) to the end of the process, over TRIALS runs pressed at
#     random moments, half of them with a screen clear at every drawing step.
# Usage: tests/e2e/with-xvfb.sh --screen 1920x1080x24 bench/bench_saver_x11.sh \
#            build/app/nimbolux build/tests/e2e/x11_probe [TRIALS]
set -euo pipefail
nimbolux=$1
probe=$2
trials=${3:-100}

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work
ticks=$(getconf CLK_TCK)

settings() {
    printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\n%s' "$1" >"$work/control.ini"
}
now_ns() { date +%s%N; }
start_saver() {
    "$nimbolux" /s &
    pid=$!
    until "$probe" saver-window; do sleep 0.01; done
}
# utime + stime of one thread, in clock ticks.
thread_ticks() {
    sed 's/^.*) //' "/proc/$pid/task/$1/stat" | awk '{print $12 + $13}'
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "== CPU while drawing (3 windows of 5 s)"
settings ""
start_saver
sleep 2
gui_shares=()
draw_shares=()
for window in 1 2 3; do
    drawing=$(ls "/proc/$pid/task" | grep -v "^$pid\$" | head -1)
    gui_before=$(thread_ticks "$pid")
    draw_before=$(thread_ticks "$drawing")
    start=$(now_ns)
    sleep 5
    gui_after=$(thread_ticks "$pid")
    draw_after=$(thread_ticks "$drawing")
    seconds=$(awk -v a="$start" -v b="$(now_ns)" 'BEGIN {print (b - a) / 1e9}')
    gui_shares+=("$(awk -v d=$((gui_after - gui_before)) -v t="$ticks" -v s="$seconds" \
        'BEGIN {printf "%.3f", d / t / s}')")
    draw_shares+=("$(awk -v d=$((draw_after - draw_before)) -v t="$ticks" -v s="$seconds" \
        'BEGIN {printf "%.3f", d / t / s}')")
    echo "window $window: GUI thread ${gui_shares[-1]} of a core, drawing thread ${draw_shares[-1]}"
done
kill -TERM "$pid"
wait "$pid"
pid=""
echo "median GUI thread share: $(printf '%s\n' "${gui_shares[@]}" | median) of one core" \
    "(drawing thread $(printf '%s\n' "${draw_shares[@]}" | median))"

echo "== key press to exit, $trials trials"
latencies=()
slowest=0
for trial in $(seq "$trials"); do
    if [ $((trial % 2)) -eq 0 ]; then
        settings $'Solid.Count=1 1\nSolid.MinPoints=0\nSolid.MinTime=0\n'
    else
        settings ""
    fi
    start_saver
    # A random moment after the grace period.
    sleep "$(awk -v r=$RANDOM 'BEGIN {printf "%.3f", 0.8 + r / 32767 * 1.5}')"
    pressed=$(now_ns)
    xdotool key space
    code=0
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq 0 ] || echo "trial $trial: exit code $code" >&2
    ms=$((($(now_ns) - pressed) / 1000000))
    latencies+=("$ms")
    [ "$ms" -gt "$slowest" ] && slowest=$ms
done
over=$(printf '%s\n' "${latencies[@]}" | awk '$1 >= 250' | wc -l)
echo "median $(printf '%s\n' "${latencies[@]}" | median) ms, slowest $slowest ms," \
    "$over of $trials at 250 ms or more"
