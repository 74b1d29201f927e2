#!/usr/bin/env bash
# The saver without a display, as the README's run command starts it there: `nimbolux /s` on the
# headless screen (true colour, then 256 colours) for a few seconds, ended by SIGTERM, must exit
# with 0 and leave a snapshot of a screen with fractal pixels on it. More TERMs during the close
# (`timeout` signals the saver and then its process group) must not cut that close short.
#     saver_headless.sh NIMBOLUX
set -uo pipefail
nimbolux=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL (headless): $*" >&2
    exit 1
}

# Fractals of a second each: the run goes past the start of the second one, which nudges the
# cursor from the drawing thread and must leave the first one on the screen.
printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\nSolid.MinIntensity=300\nSolid.MinTime=1\n' >"$work/control.ini"
# A true-colour screen and a 256-colour palette screen.
for depth in 32 8; do
    snapshot=$work/snapshot-$depth.png
    env -u DISPLAY NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=640x480x$depth NIMBOLUX_WINDIR="$work" \
        NIMBOLUX_SEED=3 NIMBOLUX_SNAPSHOT="$snapshot" "$nimbolux" /s &
    pid=$!
    sleep 3
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    [ "$code" -eq 0 ] || fail "$depth bits: exit code $code instead of 0 after SIGTERM"
    [ -s "$snapshot" ] || fail "$depth bits: no snapshot was written"
    lit=$(convert "$snapshot" -threshold 0 -format '%[fx:round(mean*w*h)]' info:) ||
        fail "$depth bits: the snapshot is not a readable image"
    [ "$lit" -gt 100 ] || fail "$depth bits: the snapshot shows $lit lit pixels, not a fractal"
    if [ "$depth" -eq 8 ]; then
        # Through the palette every colour is one of the 6x6x6 cube's: steps of 51.
        colours=$(convert "$snapshot" -format %c histogram:info:- |
            sed -n 's/^ *[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3/p')
        [ "$(echo "$colours" | wc -l)" -ge 2 ] || fail "8 bits: cannot read the snapshot's colours"
        off_cube=$(echo "$colours" | awk '$1 % 51 || $2 % 51 || $3 % 51' | wc -l)
        [ "$off_cube" -eq 0 ] || fail "8 bits: $off_cube colours are not of the palette's cube"
    fi
    echo "$depth bits: $lit lit pixels"
done
# Several TERMs in quick succession, and `timeout` as the run script uses it.
unset DISPLAY
export NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=320x240x32 NIMBOLUX_WINDIR="$work" NIMBOLUX_SEED=3
check_orderly() {
    [ "$2" -eq 0 ] || fail "$1: exit code $2 instead of 0"
    [ -s "$work/snapshot-$1.png" ] || fail "$1: no snapshot was written"
    echo "$1: orderly close"
}
NIMBOLUX_SNAPSHOT="$work/snapshot-terms.png" "$nimbolux" /s &
pid=$!
sleep 2
kill -TERM "$pid"
kill -TERM "$pid"
sleep 0.02
kill -TERM "$pid" 2>/dev/null
wait "$pid"
check_orderly terms $?
# In a process group of its own, as a script started from a terminal.
NIMBOLUX_SNAPSHOT="$work/snapshot-timeout.png" \
    setsid --wait timeout --preserve-status -s TERM 2 "$nimbolux" /s
check_orderly timeout $?

# Not asked for the headless screen, a saver without a display that opens says so and exits
# non-zero at once instead of running unseen.
for display in unset :99999; do
    if [ "$display" = unset ]; then display_env=(-u DISPLAY); else display_env=(DISPLAY=$display); fi
    started=$(date +%s%3N)
    env -u NIMBOLUX_BACKEND "${display_env[@]}" NIMBOLUX_WINDIR="$work" \
        timeout -s KILL 10 "$nimbolux" /s 2>"$work/no-display.err"
    code=$?
    took=$(($(date +%s%3N) - started))
    [ "$code" -eq 1 ] || fail "DISPLAY $display: exit code $code instead of 1"
    [ "$took" -lt 5000 ] || fail "DISPLAY $display: took $took ms to give up"
    grep -q "^nimbolux: .*X display" "$work/no-display.err" ||
        fail "DISPLAY $display: no message about the display: $(cat "$work/no-display.err")"
done
echo "PASS (headless)"
