#!/usr/bin/env bash
# End-to-end tests of `nimbolux /s` started as a locker starts it (a command it waits for or
# ends with SIGTERM), under with-xvfb.sh:
#     locker_e2e.sh NIMBOLUX HACK_HOST X11_PROBE SCENARIO
#   grab-held-briefly  another client holds the keyboard for 300 ms as the saver starts: the
#                      saver takes the grab once it is free, and a key ends it with 0
#   grab-held-long     the other client holds it past the saver's patience: the saver runs on
#                      without a grab, and a key still ends it with 0
#   xautolock          xautolock starts the saver after its idle time; a key ends it
# In every scenario the process started is the one that shows the window (no fork).
set -uo pipefail
nimbolux=$1
host_tool=$2
probe=$3
scenario=$4

work=$(mktemp -d)
source "$(dirname "$0")/saver_process.sh"
pid=""
holder_pid=""
autolock_pid=""
cleanup() {
    if [ -n "$pid" ] && running; then kill -KILL "$pid" 2>/dev/null; fi
    [ -n "$holder_pid" ] && kill -TERM "$holder_pid" 2>/dev/null
    [ -n "$autolock_pid" ] && kill -TERM "$autolock_pid" 2>/dev/null && wait "$autolock_pid"
    rm -rf "$work"
}
trap cleanup EXIT

export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work NIMBOLUX_SEED=5
cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.MinTime=3600
Solid.MinPoints=2000000000
Solid.Centre=0
Shade.Enabled=0
INI

patience_ms=20000
keyboard_taken() { ! "$host_tool" grab-keyboard; }
saver_shown() { "$probe" saver-window; }

# Another client grabs the keyboard and keeps it for MS milliseconds.
hold_keyboard() {
    "$host_tool" hold-keyboard "$1" >"$work/held" &
    holder_pid=$!
    wait_within "the other client's grab" 5000 test -s "$work/held"
}
start_saver() {
    "$nimbolux" /s 2>"$work/stderr" &
    pid=$!
    wait_within "the saver window" "$patience_ms" saver_shown
    running || fail "the process started has gone while its window shows: it forked"
    shown=$(now_ms)
}
# A key after the grace period ends the saver with 0 (and it was running till then).
key_ends_saver() {
    after_grace
    running || fail "the saver ended by itself"
    xdotool key space
    expect_exit_0 "the saver to end on a key"
}

case $scenario in
grab-held-briefly)
    hold_keyboard 300
    start_saver
    wait "$holder_pid"
    holder_pid=""
    released=$(now_ms)
    wait_within "the saver to take the keyboard once free" 2000 keyboard_taken
    echo "keyboard taken $(($(now_ms) - released)) ms after the other client let go"
    grep -q "without a grab" "$work/stderr" && fail "the saver gave up on its grab"
    key_ends_saver
    ;;
grab-held-long)
    hold_keyboard 4000
    start_saver
    wait "$holder_pid"
    holder_pid=""
    running || fail "the saver ended while another client held the keyboard"
    keyboard_taken && fail "the saver still asks for the grab after its patience"
    grep -q "without a grab" "$work/stderr" || fail "no message that the saver runs without a grab"
    key_ends_saver
    ;;
xautolock)
    # The locker's command starts the saver, tells its process id and keeps its exit code.
    cat >"$work/locker" <<SH
#!/bin/sh
"$nimbolux" /s 2>"$work/stderr" &
echo \$! >"$work/pid"
wait \$!
echo \$? >"$work/code"
SH
    chmod +x "$work/locker"
    xdotool mousemove 400 400
    idle_from=$(now_ms)
    xautolock -time 1 -locker "$work/locker" -noclose 2>"$work/xautolock.log" &
    autolock_pid=$!
    wait_within "xautolock to start the saver" 120000 test -s "$work/pid"
    pid=$(cat "$work/pid")
    wait_within "the saver window" "$patience_ms" saver_shown
    started_after=$(($(now_ms) - idle_from))
    echo "saver shown ${started_after} ms after the pointer stopped"
    [ "$started_after" -ge 55000 ] || fail "xautolock started the saver before its idle time"
    running || fail "the process xautolock started has gone while its window shows: it forked"
    shown=$(now_ms)
    after_grace
    xdotool key space
    wait_within "the saver's exit code" "$patience_ms" test -s "$work/code"
    pid=""
    [ "$(cat "$work/code")" -eq 0 ] || fail "exit code $(cat "$work/code") after a key"
    saver_shown && fail "the saver's window stays after it ended"
    ;;
*) fail "unknown scenario" ;;
esac
echo "PASS ($scenario)"
