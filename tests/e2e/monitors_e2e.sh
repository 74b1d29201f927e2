#!/usr/bin/env bash
# `nimbolux /s` on an X screen of two monitors side by side (RandR monitors "left" and "right"
# of 1920x1080 on a 3840x1080 screen), under `with-xvfb.sh --screen 3840x1080x24`:
#     monitors_e2e.sh NIMBOLUX HACK_HOST X11_PROBE
# The saver's one window covers both; fractals are drawn across it, lighting both monitors; the
# cursor is hidden on the right monitor too; the keyboard is grabbed; and the 4-pixel rule
# holds there: a movement of 3+1 pixels leaves the saver running, 3+2 ends it with 0.
set -uo pipefail
nimbolux=$1
host_tool=$2
probe=$3

scenario=monitors
work=$(mktemp -d)
source "$(dirname "$0")/saver_process.sh"
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work NIMBOLUX_SEED=7
# One fractal over the whole window, as wide as both monitors.
cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.MinTime=3600
Solid.MinPoints=2000000000
Solid.MinIntensity=300
Solid.Scale=1 1
Solid.Centre=0
Shade.Enabled=0
INI

# Lit pixels of the screen (root: window 0), and those from x = 1920 on (the right monitor).
lit_all() { "$host_tool" lit 0; }
lit_right() { "$host_tool" lit 0 1920 100000; }
both_lit() {
    local all right
    all=$(lit_all)
    right=$(lit_right)
    [ "$right" -gt 1000 ] && [ $((all - right)) -gt 1000 ]
}

"$probe" set-monitor left 1920x1080+0+0 || fail "RandR monitors cannot be set on this server"
"$probe" set-monitor right 1920x1080+1920+0 || fail "RandR monitors cannot be set on this server"
"$probe" monitors | grep -qx '1920x1080+1920+0' || fail "the right monitor is not listed"

# The pointer waits on the right monitor.
xdotool mousemove 2890 490
"$nimbolux" /s 2>"$work/stderr" &
pid=$!
wait_while_running "the saver window over both monitors" "$probe" saver-window
shown=$(now_ms)
wait_while_running "fractal pixels on both monitors" both_lit
echo "lit: $(($(lit_all) - $(lit_right))) on the left monitor, $(lit_right) on the right"
"$probe" cursor-visible && fail "the cursor is visible on the right monitor"
"$host_tool" grab-keyboard && fail "the keyboard is not grabbed"

after_grace
xdotool mousemove 2900 500
expect_running "the first movement after the grace period closed the saver"
xdotool mousemove 2903 501
expect_running "a movement of 3+1 pixels on the right monitor closed the saver"
xdotool mousemove 2903 502
expect_exit_0 "a movement of 3+2 pixels on the right monitor to close the saver"
"$probe" cursor-visible || fail "the cursor is not visible after the saver ended"
echo "PASS (monitors)"
