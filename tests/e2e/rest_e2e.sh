#!/usr/bin/env bash
# End-to-end tests of the saver's rest on an X server: while nobody can see its window (unmapped
# or fully covered; in hack mode the window of the daemon, played by hack_host) the saver uses
# next to no processor time, and it draws again once the window is seen; the daemon's window
# destroyed ends the saver with 0. Under with-xvfb.sh, without a window manager or under openbox:
#     rest_e2e.sh NIMBOLUX HACK_HOST SCENARIO [none|openbox]
# NIMBOLUX_E2E_TERM_LIMIT_MS: how soon SIGTERM must end a resting saver (default 1000).
set -uo pipefail
nimbolux=$1
host_tool=$2
scenario=$3
wm=${4:-none}

work=$(mktemp -d)
source "$(dirname "$0")/saver_process.sh"
pid=""
host_pid=""
cover_pid=""
wm_pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    for helper in "$cover_pid" "$host_pid" "$wm_pid"; do
        [ -n "$helper" ] && kill -TERM "$helper" 2>/dev/null && wait "$helper" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Failures also show where the stand-in window stood, and what the window manager said.
eval "process_$(declare -f fail)"
fail() {
    if [ -n "${host:-}" ] && [ "$host" != 0 ]; then
        echo "the stand-in window $host:" >&2
        xwininfo -id "$host" 2>&1 | grep -E 'Absolute|Width|Height|Map State' >&2
        xwininfo -id "$host" -tree 2>&1 | grep -E 'Parent|child' >&2
    fi
    if [ -s "$work/openbox.log" ]; then
        echo "openbox's log:" >&2
        cat "$work/openbox.log" >&2
    fi
    process_fail "$@"
}

# Most of a core while drawing is in use; resting must stay under this share of one.
rest_limit=0.05
measure_s=3

export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work NIMBOLUX_SEED=5
# Short fractals piling up on one screen, each of a colour of its own: the pixels keep changing.
cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.MinTime=0
Solid.MinPoints=30000
Solid.Count=1000 1000
Shade.Enabled=0
INI

if [ "$wm" = openbox ]; then
    # Ready once it has run its start-up command: by then it manages the windows that map.
    openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_within "openbox to start" 20000 test -e "$work/openbox.ready"
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
fi

# How the X server has a window now: IsViewable, IsUnviewable or IsUnMapped.
map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ { print $3 }'; }
viewable() { [ "$(map_state "$1")" = IsViewable ]; }
hidden() { [ "$(map_state "$1")" != IsViewable ]; }

# The saver's processor time (user and system) in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# share_over SECONDS: the share of one core the saver uses over the next SECONDS.
share_over() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks)
    sleep "$1"
    after=$(cpu_ticks)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$1" 'BEGIN { printf "%.3f", t / hz / s }'
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# expect_rest WHAT COMMAND...: once COMMAND shows that nobody can see the window (the X server's
# view of it), the saver begins to rest within a few seconds (the monitor's state is read once a
# second, a drawing batch under way ends first), and from then on it stays under the limit for a
# whole measurement.
expect_rest() {
    local what=$1 share hidden_at deadline
    shift
    wait_within "the window to be $what" 10000 "$@"
    hidden_at=$(now_ms)
    deadline=$((hidden_at + 3000))
    until share=$(share_over 0.5) && below "$share" "$rest_limit"; do
        [ "$(now_ms)" -lt "$deadline" ] ||
            fail "$what: no rest within 3 s of it ($share of a core over the last 0.5 s)"
    done
    echo "$what: resting within $(($(now_ms) - hidden_at)) ms"
    share=$(share_over "$measure_s")
    echo "$what: $share of a core over ${measure_s} s"
    below "$share" "$rest_limit" || fail "$what: the saver used $share of a core (limit $rest_limit)"
    running || fail "the saver ended while resting"
}
# The drawing thread runs at idle priority, so on a busy machine it gets what the others leave:
# it must show that it draws flat out in some measurement within the deadline.
expect_busy() {
    local share deadline=$(($(now_ms) + 30000))
    until share=$(share_over "$measure_s") && ! below "$share" 0.2; do
        echo "drawing: $share of a core over ${measure_s} s (the machine is busy)"
        [ "$(now_ms)" -lt "$deadline" ] || fail "the saver hardly drew ($share of a core)"
    done
    echo "drawing: $share of a core over ${measure_s} s"
}
digest_changes() { [ "$("$host_tool" digest "$1")" != "$2" ]; }
# The pixels of window $1 change within a second or two of it being seen again.
expect_drawing_again() {
    local shown_at before
    shown_at=$(now_ms)
    sleep 0.2
    before=$("$host_tool" digest "$1")
    wait_within "pixels that change again" 3000 digest_changes "$1" "$before"
    echo "drawing again within $(($(now_ms) - shown_at)) ms of being seen"
}

start_host() {
    "$host_tool" create "$1" >"$work/host" &
    host_pid=$!
    for _ in $(seq 200); do [ -s "$work/host" ] && break; sleep 0.02; done
    host=$(head -n 1 "$work/host")
    [ -n "$host" ] || fail "the stand-in window was not made"
    # A window manager maps it in its own time.
    wait_within "the stand-in window to be shown" 10000 viewable "$host"
}
start_hack() {
    start_host 320x240
    XSCREENSAVER_WINDOW=$host "$nimbolux" /s 2>"$work/stderr" &
    pid=$!
    wait_while_running "fractal pixels in the daemon's window" lit_above 200
}
lit_above() { [ "$("$host_tool" lit "$host")" -gt "$1" ]; }
cover() {
    local managed=""
    [ "$wm" = openbox ] && managed=managed
    "$host_tool" cover "$1" $managed >"$work/cover" &
    cover_pid=$!
    for _ in $(seq 200); do [ -s "$work/cover" ] && break; sleep 0.02; done
    [ -s "$work/cover" ] || fail "the covering window was not made"
    cover_id=$(head -n 1 "$work/cover")
}
uncover() {
    kill -TERM "$cover_pid"
    wait "$cover_pid"
    cover_pid=""
}

case $scenario in
hack-unmapped)
    start_hack
    expect_busy
    if [ "$wm" = openbox ]; then
        xdotool windowminimize "$host"
    else
        "$host_tool" unmap "$host"
    fi
    expect_rest "unmapped" hidden "$host"
    if [ "$wm" = openbox ]; then
        xdotool windowmap "$host"
        xdotool windowactivate "$host" 2>/dev/null || true
    else
        "$host_tool" map "$host"
    fi
    expect_drawing_again "$host"
    ;;
hack-covered)
    start_hack
    cover "$host"
    expect_rest "covered" viewable "$cover_id"
    uncover
    expect_drawing_again "$host"
    ;;
own-covered)
    "$nimbolux" /s 2>"$work/stderr" &
    pid=$!
    host=0
    wait_while_running "fractal pixels on the screen" lit_above 200
    cover 0
    expect_rest "covered" viewable "$cover_id"
    uncover
    expect_drawing_again 0
    ;;
term-while-resting)
    start_hack
    "$host_tool" unmap "$host"
    sleep 1.5
    sent=$(now_ms)
    kill -TERM "$pid"
    wait_within "the saver to end after SIGTERM" 3000 eval '! running'
    wait "$pid"
    code=$?
    pid=""
    echo "SIGTERM while resting to exit: $(($(now_ms) - sent)) ms"
    [ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
    [ $(($(now_ms) - sent)) -le "${NIMBOLUX_E2E_TERM_LIMIT_MS:-1000}" ] ||
        fail "the rest held up the end"
    ;;
hack-destroyed)
    start_hack
    sent=$(now_ms)
    kill -TERM "$host_pid"
    wait "$host_pid"
    host_pid=""
    wait_within "the saver to end with its window" 3000 eval '! running'
    wait "$pid"
    code=$?
    pid=""
    echo "the daemon's window destroyed to exit: $(($(now_ms) - sent)) ms"
    [ "$code" -eq 0 ] || fail "exit code $code after the daemon's window was destroyed"
    ;;
*) fail "unknown scenario" ;;
esac
echo "PASS ($scenario, $wm)"
