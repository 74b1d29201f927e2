#!/usr/bin/env bash
# End-to-end tests of hack mode: `nimbolux /s` with XSCREENSAVER_WINDOW naming a window of
# another client (hack_host, standing in for the X screen-saver daemon), under with-xvfb.sh:
#     hack_e2e.sh NIMBOLUX HACK_HOST X11_PROBE SCENARIO [SIGTERM_LIMIT_MS]
set -uo pipefail
nimbolux=$1
host_tool=$2
probe=$3
scenario=$4
term_limit_ms=${5:-250}

work=$(mktemp -d)
source "$(dirname "$0")/saver_process.sh"
pid=""
host_pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$host_pid" ] && kill -TERM "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work NIMBOLUX_SEED=11
# Short fractals that pile up on one screen: a resized window gets a fractal of its new size soon.
cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.MinTime=0
Solid.MinPoints=30000
Solid.Count=1000 1000
Solid.Centre=0
Shade.Enabled=0
INI

lit_above() { [ "$("$host_tool" lit "$host" "${@:2}")" -gt "$1" ]; }

start_host() {
    "$host_tool" create "$1" >"$work/host" &
    host_pid=$!
    for _ in $(seq 200); do [ -s "$work/host" ] && break; sleep 0.02; done
    host=$(head -n 1 "$work/host")
    [ -n "$host" ] || fail "the stand-in window was not made"
}
start_saver() {
    XSCREENSAVER_WINDOW=$1 "$nimbolux" /s 2>"$work/stderr" &
    pid=$!
}
# SIGTERM ends the saver in order, with 0, within the limit.
expect_prompt_term() {
    local sent ended code
    kill -TERM "$pid"
    sent=$(now_ms)
    wait "$pid"
    code=$?
    ended=$(now_ms)
    pid=""
    echo "SIGTERM to exit: $((ended - sent)) ms"
    [ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
    [ $((ended - sent)) -le "$term_limit_ms" ] ||
        fail "the saver took $((ended - sent)) ms to end after SIGTERM (limit $term_limit_ms)"
}

case $scenario in
window)
    xdotool mousemove 100 100
    start_host 320x240
    start_saver "$host"
    wait_while_running "fractal pixels in the daemon's window" lit_above 200
    "$probe" saver-window && fail "the saver made a full-screen window of its own"
    "$probe" cursor-visible || fail "the saver changed the cursor"
    "$host_tool" grab-keyboard || fail "another client cannot grab the keyboard"
    sleep 1
    xdotool key space
    xdotool mousemove 300 300
    xdotool click 1
    sleep 0.5
    running || fail "input ended the saver; the daemon decides that"
    # Grown, the window gets fractals over its whole new size.
    "$host_tool" resize "$host" 640x480
    wait_while_running "fractal pixels in the grown part of the window" lit_above 200 320 240
    expect_prompt_term
    ;;
decimal)
    start_host 200x150
    start_saver "$((host))"
    wait_while_running "fractal pixels in the daemon's window" lit_above 100
    expect_prompt_term
    ;;
no-such-window)
    start_saver 0x1fffffff
    wait_within "the saver to end without its window" 20000 eval '! running'
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -ne 0 ] || fail "exit code 0 without a window to draw in"
    grep -q 'XSCREENSAVER_WINDOW' "$work/stderr" || fail "no message names XSCREENSAVER_WINDOW"
    "$probe" saver-window && fail "a full-screen window was made instead"
    ;;
*) fail "unknown scenario" ;;
esac
echo "PASS ($scenario)"
