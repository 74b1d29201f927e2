#!/usr/bin/env bash
# The settings dialog as it first appears, compared pixel for pixel with the reference picture:
#     settings_picture.sh NIMBOLUX DIALOG_PROBE REFERENCE headless|x11
# headless: the program's own snapshot of its invisible screen; x11: a screenshot of the X
# server (run under with-xvfb.sh) at 96 dots per inch, which must be the same picture. The
# screen around the dialog is black, so the dialog is what trimming the black leaves.
# NIMBOLUX_UPDATE_REFERENCES=1 (headless) writes the reference instead of comparing.
set -euo pipefail
nimbolux=$1
probe=$2
reference=$3
mode=$4

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export NIMBOLUX_WINDIR=$work

case $mode in
headless)
    # The snapshot is written as the program closes on SIGTERM.
    NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=1024x600x32 NIMBOLUX_SNAPSHOT=$work/screen.png \
        timeout -s TERM 3 "$nimbolux" /c || true
    [ -s "$work/screen.png" ] || { echo "FAIL: no snapshot" >&2; exit 1; }
    ;;
x11)
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	96"
    NIMBOLUX_BACKEND=x11 "$nimbolux" /c &
    pid=$!
    deadline=$(($(date +%s) + 20))
    until xdotool search --onlyvisible --name '^Nimbolux V1.0 Settings$' >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$deadline" ] || { echo "FAIL: no dialog" >&2; exit 1; }
        sleep 0.05
    done
    # The first frame follows the map; a busy machine may need a moment for it.
    sleep 1
    "$probe" screenshot "$work/screen.ppm"
    convert "$work/screen.ppm" "$work/screen.png"
    ;;
*)
    echo "usage: $0 NIMBOLUX DIALOG_PROBE REFERENCE headless|x11" >&2
    exit 2
    ;;
esac

convert "$work/screen.png" -trim +repage "$work/dialog.png"
if [ "$mode" = headless ] && [ "${NIMBOLUX_UPDATE_REFERENCES:-}" = 1 ]; then
    cp "$work/dialog.png" "$reference"
    echo "wrote $reference"
    exit 0
fi
size=$(identify -format '%wx%h' "$work/dialog.png")
expected=$(identify -format '%wx%h' "$reference")
[ "$size" = "$expected" ] || { echo "FAIL ($mode): the dialog is $size, not $expected" >&2; exit 1; }
differing=$(compare -metric AE "$work/dialog.png" "$reference" null: 2>&1 || true)
[ "$differing" = 0 ] || { echo "FAIL ($mode): $differing pixels differ from $reference" >&2; exit 1; }
echo "PASS ($mode)"
