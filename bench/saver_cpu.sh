#!/usr/bin/env bash
# The saver's processor use: runs `nimbolux /s` on the headless screen (NIMBOLUX_SCREEN, default
# 1920x1080x32) with the default Solid profile (the Shade profile, on by default, is turned off)
# for SECONDS (default 60) and prints the processor time it took, in seconds and as a share of
# one core, in all and by thread. Give it the programs of two builds to compare them (before and
# after a change); runs with the same NIMBOLUX_SEED draw the same fractals. Further words are
# added to the saver's section of control.ini, for example PointsPerSecond=1000000.
#   bench/saver_cpu.sh build/app/nimbolux [SECONDS [KEY=VALUE...]]
set -euo pipefail
program=${1:?usage: saver_cpu.sh PROGRAM [SECONDS [KEY=VALUE...]]}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
windir=$(mktemp -d)
trap 'rm -rf "$windir"' EXIT
printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\n' > "$windir/control.ini"
for setting in "$@"; do printf '%s\n' "$setting" >> "$windir/control.ini"; done
NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=${NIMBOLUX_SCREEN:-1920x1080x32} NIMBOLUX_WINDIR=$windir \
    XDG_STATE_HOME=$windir/state NIMBOLUX_SEED=${NIMBOLUX_SEED:-1} "$program" /s &
pid=$!
sleep "$seconds"
# Fields 14 and 15 of a stat file: user and system time in clock ticks (the name in field 2
# holds no blank here).
ticks() {
    local stat
    read -r -a stat < "$1"
    echo $(( stat[13] + stat[14] ))
}
total=$(ticks "/proc/$pid/stat")
threads=""
for task in /proc/"$pid"/task/*; do threads+=" $(ticks "$task/stat")"; done
kill -TERM "$pid"
wait "$pid" || true
awk -v total="$total" -v threads="$threads" -v tick="$(getconf CLK_TCK)" -v wall="$seconds" '
BEGIN {
    cpu = total / tick
    printf "%.1f s of processor time in %d s: %.0f%% of a core\n", cpu, wall, 100 * cpu / wall
    n = split(threads, each, " ")
    printf "by thread:"
    for (i = 1; i <= n; ++i) printf " %.0f%%", 100 * each[i] / tick / wall
    printf "\n"
}'
