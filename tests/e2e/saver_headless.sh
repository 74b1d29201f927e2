#!/usr/bin/env bash
# The saver without a display, as the README's run command starts it there: `nimbolux /s` on the
# headless screen for a few seconds, ended by SIGTERM, must exit with 0 and leave a snapshot of
# a screen with fractal pixels on it.
#     saver_headless.sh NIMBOLUX
set -uo pipefail
nimbolux=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL (headless): $*" >&2
    exit 1
}

printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\nSolid.MinIntensity=300\n' >"$work/control.ini"
snapshot=$work/snapshot.png
env -u DISPLAY NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=640x480x32 NIMBOLUX_WINDIR="$work" \
    NIMBOLUX_SEED=3 NIMBOLUX_SNAPSHOT="$snapshot" "$nimbolux" /s &
pid=$!
sleep 2
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code instead of 0 after SIGTERM"
[ -s "$snapshot" ] || fail "no snapshot was written"
lit=$(convert "$snapshot" -threshold 0 -format '%[fx:round(mean*w*h)]' info:) ||
    fail "the snapshot is not a readable image"
[ "$lit" -gt 100 ] || fail "the snapshot shows $lit lit pixels, not a fractal"
echo "PASS (headless: $lit lit pixels)"
