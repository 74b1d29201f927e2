#!/usr/bin/env bash
# The saver's processor use: runs `nimbolux /s` on the headless 1920x1080 screen with the default
# Solid profile (the Shade profile, on by default, is turned off) for SECONDS (default 60) and
# prints the processor time it took, in seconds and as a share of one core. Give it the programs
# of two builds to compare them (before and after a change); runs with the same NIMBOLUX_SEED
# draw the same fractals.
#   bench/saver_cpu.sh build/app/nimbolux [SECONDS]
set -euo pipefail
program=${1:?usage: saver_cpu.sh PROGRAM [SECONDS]}
seconds=${2:-60}
windir=$(mktemp -d)
trap 'rm -rf "$windir"' EXIT
printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\n' > "$windir/control.ini"
NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=1920x1080x32 NIMBOLUX_WINDIR=$windir \
    XDG_STATE_HOME=$windir/state NIMBOLUX_SEED=${NIMBOLUX_SEED:-1} "$program" /s &
pid=$!
sleep "$seconds"
# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks (the name in field 2
# holds no blank here).
read -r -a stat < "/proc/$pid/stat"
kill -TERM "$pid"
wait "$pid" || true
ticks=$(getconf CLK_TCK)
awk -v user="${stat[13]}" -v kernel="${stat[14]}" -v tick="$ticks" -v wall="$seconds" 'BEGIN {
    cpu = (user + kernel) / tick
    printf "%.1f s of processor time in %d s: %.0f%% of a core\n", cpu, wall, 100 * cpu / wall
}'
