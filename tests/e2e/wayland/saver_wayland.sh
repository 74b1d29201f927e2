#!/usr/bin/env bash
# End-to-end tests of the real `nimbolux /s` on a Wayland compositor (headless sway) with real
# input, one scenario per run, under with-sway.sh:
#     saver_wayland.sh NIMBOLUX WAYLAND_PROBE SCENARIO [SIGTERM_LIMIT_MS]
# Pixels come from grim's screenshots of each output, keys from wtype (a new virtual keyboard for
# each call), the pointer from wayland_probe's virtual pointer, plugged in before the saver starts
# as a mouse is. The compositor's background is #FF00FF, which no fractal pixel is: a screenshot
# without it is an output the saver covers. The "harness" scenario runs no saver: it shows that
# the tools and the compositor do what the other scenarios rely on.
# Waits are generous for loaded machines; what is checked is exact. A run that cannot tell
# whether its input came inside the grace period is repeated, and reported as skipped (77) if
# that never happens.
set -uo pipefail
nimbolux=$1
probe=$2
scenario=$3
term_limit_ms=${4:-250}

work=$(mktemp -d)
source "$(dirname "$0")/../saver_process.sh"
pid=""
wev_pid=""
cleanup() {
    if [ -n "$pid" ] && running; then kill -KILL "$pid" 2>/dev/null; fi
    [ -n "$wev_pid" ] && kill "$wev_pid" 2>/dev/null
    [ -n "${POINTER_PID:-}" ] && kill "$POINTER_PID" 2>/dev/null
    # NIMBOLUX_E2E_KEEP=DIR keeps the screenshots and logs in DIR, for a look after a failure.
    [ -n "${NIMBOLUX_E2E_KEEP:-}" ] && cp -r "$work" "$NIMBOLUX_E2E_KEEP"
    rm -rf "$work"
}
trap cleanup EXIT

# Failures show the compositor's last words beside the saver's.
fail() {
    echo "FAIL ($scenario): $*" >&2
    if [ -s "$work/stderr" ]; then
        echo "the saver's standard error:" >&2
        cat "$work/stderr" >&2
    fi
    if [ -n "${SWAY_LOG:-}" ] && [ -s "$SWAY_LOG" ]; then
        echo "the compositor's log, its end:" >&2
        tail -n 20 "$SWAY_LOG" >&2
    fi
    exit 1
}
[ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${SWAYSOCK:-}" ] || fail "not run under with-sway.sh"
[ -z "${DISPLAY:-}" ] || fail "an X display is set: the saver must do without one"
for tool in grim wtype wev swaymsg stdbuf convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

# The backend is the default one on a Wayland session with no X display.
unset NIMBOLUX_BACKEND
export NIMBOLUX_WINDIR=$work NIMBOLUX_SEED=7
# One long fractal over the whole window per run.
cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.MinTime=3600
Solid.MinPoints=2000000000
Solid.MinIntensity=300
Solid.Scale=1 1
Solid.Centre=0
Shade.Enabled=0
INI

patience_ms=20000
grace_ms=750

# ---- the compositor's outputs and their pixels

# The outputs switched on, by name.
output_names() {
    swaymsg -t get_outputs -r |
        awk -F'"' '/^    "name": / { name = $4 } /^    "active": true/ { print name }'
}
# screenshot OUTPUT NAME: the output's pixels in $work/NAME.ppm.
screenshot() { grim -t ppm -o "$1" "$work/$2.ppm" 2>>"$work/grim.log"; }
# count NAME background|black|lit [X Y WIDTH HEIGHT]: pixels of the screenshot NAME of that kind.
count() { "$probe" count "$work/$1.ppm" "${@:2}"; }
# The compositor draws the pointer's image into the output's pixels, so grim's screenshots show
# it: an output shows only the background, but for at most a cursor's worth of other pixels.
cursor_pixels=1024
background_on() {
    screenshot "$1" bg && [ $(($(count bg black) + $(count bg lit))) -le "$cursor_pixels" ]
}
covered() { screenshot "$1" cover && [ "$(count cover background)" -eq 0 ]; }
lit_on() { screenshot "$1" lit && [ "$(count lit lit)" -gt "$2" ]; }
# More lit pixels than a cursor has: the saver draws there.
draws_on() { lit_on "$1" "$cursor_pixels"; }
all_covered() {
    local output
    for output in $(output_names); do covered "$output" || return 1; done
}
wait_until() { wait_while_running "$@"; }

# Every output shows the background before a scenario begins.
for output in $(output_names); do
    wait_within "the background on $output" 10000 background_on "$output"
done

# ---- input

# The virtual pointer, at 500,380 on the first output from here on (it starts in the layout's
# top left corner: the compositor stops the pointer at the layout's edges).
start_pointer() {
    local reply=""
    coproc POINTER { exec "$probe" pointer 2>"$work/pointer.log"; }
    read -r -t 10 -u "${POINTER[0]}" reply
    [ "$reply" = ready ] || fail "the virtual pointer did not start: $(cat "$work/pointer.log")"
    pointer move -100000 -100000
    pointer move 500 380
}
# pointer COMMAND...: one command to the virtual pointer, done once it answers.
pointer() {
    local reply=""
    echo "$*" >&"${POINTER[1]}"
    read -r -t 10 -u "${POINTER[0]}" reply
    [ "$reply" = ok ] || fail "the virtual pointer did not do \"$*\": $(cat "$work/pointer.log")"
}
# keys KEY...: wtype's arguments. Each call adds a keyboard; the pause lets the focused window
# see it come before its keys, which then reach it as presses rather than as held at its arrival.
keys() { wtype -s 100 "$@"; }
key() { keys -k space; }
click() { pointer click; }
press() { pointer press; }
release_and_wheel() {
    pointer release
    expect_running "releasing a button closed the saver"
    pointer wheel 1
    pointer wheel -1
    expect_running "turning the wheel closed the saver"
    keys -k Escape
}

# wev as the window that has the keyboard focus, recording every key it gets: a key it was
# sent shows as a "sym:" line, whether pressed while it had the focus or held as it got it.
# A key that ends the saver may still be held when the saver's surfaces go: the window then
# gets it as held in its keyboard's "enter" and then its release, as an X client gets the
# release of a key that ended a grab; neither types anything, a press would.
start_focused_window() {
    stdbuf -oL wev -f wl_keyboard "$@" >"$work/wev.log" 2>&1 &
    wev_pid=$!
    wait_within "the focused window" 10000 eval 'swaymsg -t get_tree | grep -q "\"app_id\": \"wev\""'
    # A window being shown may not have the keyboard yet: the first key is tried until it comes.
    for _ in $(seq 20); do
        keys a
        for _ in $(seq 25); do
            window_pressed a && return 0
            sleep 0.02
        done
    done
    fail "the focused window did not receive a key"
}
window_received() { grep -q "sym: $1 " "$work/wev.log"; }
window_pressed() {
    awk -v key="sym: $1 " 'pressed && index($0, key) { found = 1 } { pressed = /state: 1 \(pressed\)/ }
        END { exit !found }' "$work/wev.log"
}

# ---- the saver

# The compositor's windows (its tree of views) that belong to the saver: none, for a saver is
# above every window, on a layer of its own, not one more window among them.
saver_windows() { swaymsg -t get_tree -r | grep -c "^ *\"pid\": $pid,\?\$"; }
start_saver() {
    launched=$(now_ms)
    "$nimbolux" /s 2>"$work/stderr" &
    pid=$!
    wait_until "the saver over every output" all_covered
    shown=$(now_ms)
    [ "$(saver_windows)" -eq 0 ] ||
        fail "the saver shows as a window among the others, not above them on every output"
}
# Whether input sent now is surely inside the grace period (the saver began after launch).
inside_grace() { [ $(($(now_ms) - launched)) -lt $((grace_ms - 250)) ]; }
after_grace() {
    local until=$((shown + grace_ms + 250))
    while [ "$(now_ms)" -lt "$until" ]; do sleep 0.01; done
}
expect_clean_exit() {
    local deadline=$(($(now_ms) + patience_ms)) code
    while running && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.01; done
    running && fail "$1"
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "exit code $code instead of 0"
}
# Once the saver has ended, every output shows the background again: nothing of it is left.
expect_gone() {
    local output
    for output in $(output_names); do
        wait_within "the background on $output again" 10000 background_on "$output"
    done
}

# Input inside the grace period is ignored, the same input after it closes the saver. Input
# sent too late to be surely inside the grace period (a slow start, a loaded machine) tells
# nothing: that saver is ended and the attempt made again; UNDO takes the input back.
grace_scenario() {
    local early=$1 late=$2 undo=${3:-true} attempt
    start_pointer
    for attempt in 1 2 3 4 5; do
        start_saver
        $early
        if inside_grace; then
            expect_running "input inside the grace period closed the saver"
            after_grace
            expect_running "the saver closed by itself"
            $late
            expect_clean_exit "input after the grace period did not close the saver"
            expect_gone
            return 0
        fi
        echo "attempt $attempt: the input came too late to test the grace period (the saver" \
            "showed $((shown - launched)) ms after its start)" >&2
        kill -TERM "$pid"
        wait "$pid"
        pid=""
        $undo
        expect_gone
    done
    exit 77
}

# Relative movements from where the pointer stands; every one but the last must leave the saver
# open. The first movement after the grace period sets the place the others are measured from.
mouse_path_scenario() {
    start_pointer
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    after_grace
    pointer move 10 10
    expect_running "the first movement after the grace period closed the saver"
    while [ $# -gt 1 ]; do
        pointer move $1
        expect_running "moving by $1 closed the saver"
        shift
    done
    pointer move $1
    expect_clean_exit "moving by $1 did not close the saver"
}

case $scenario in
harness)
    # The tools on their own: wev takes the focus and records keys; a window hides the
    # background, which shows again when it goes; the virtual pointer reaches a window.
    start_pointer
    screenshot HEADLESS-1 pointer
    [ "$(count pointer background 500 380 32 32)" -lt $((32 * 32)) ] ||
        fail "the pointer's image is not seen in a screenshot"
    start_focused_window -f wl_pointer
    wait_within "the window over the background" 10000 covered HEADLESS-1
    pointer move 7 3
    pointer click
    wait_within "the window to see the pointer move" 10000 grep -q 'motion' "$work/wev.log"
    wait_within "the window to see the click" 10000 grep -q 'button: 272.*pressed' "$work/wev.log"
    kill "$wev_pid"
    wait "$wev_pid" 2>/dev/null
    wev_pid=""
    expect_gone
    ;;
covers-and-draws)
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    first=$(count lit lit)
    cp "$work/lit.ppm" "$work/first.ppm"
    wait_until "more fractal pixels" lit_on HEADLESS-1 "$first"
    [ "$("$probe" differ "$work/first.ppm" "$work/lit.ppm")" -gt 0 ] || fail "no pixel changed"
    covered HEADLESS-1 || fail "the background shows through the saver while it draws"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    expect_gone
    ;;
cursor-hidden)
    # A small fractal in the middle of the output; over the black around it, no pointer.
    sed -i 's/^Solid.Scale=.*/Solid.Scale=0.25 0.25/' "$work/control.ini"
    start_pointer
    pointer move -440 -320
    screenshot HEADLESS-1 before
    [ "$(count before background 60 60 32 32)" -lt $((32 * 32)) ] ||
        fail "the pointer's image is not seen in a screenshot"
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    [ "$(count lit lit 0 0 200 200)" -eq 0 ] || fail "the pointer is seen over the saver"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    ;;
key-kept)
    # The window that had the focus gets no key while the saver runs, not even when asked to
    # take the focus, and keys again after it.
    start_focused_window
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    swaymsg '[app_id="wev"] focus' >/dev/null
    after_grace
    keys q
    wait_within "the saver to end" "$patience_ms" eval '! running || window_pressed q'
    window_pressed q && fail "the key meant for the saver reached the window that had the focus"
    expect_clean_exit "a key did not close the saver"
    keys b
    wait_within "the focused window to receive keys again" 10000 window_pressed b
    window_pressed q && fail "the key that closed the saver reached the window that had the focus"
    window_received q && echo "the window got the key that closed the saver as held, then its release"
    ;;
grace-key) grace_scenario key key ;;
grace-click) grace_scenario click click ;;
release-and-wheel) grace_scenario press release_and_wheel "pointer release" ;;
path-3-1-then-3-2) mouse_path_scenario "3 1" "0 1" ;;
path-small-steps) mouse_path_scenario "1 0" "1 1" "1 0" "0 1" ;;
sigterm)
    # SIGTERM ends the saver in order, with 0, within the limit; here the backend is asked for.
    export NIMBOLUX_BACKEND=wayland
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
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
    expect_gone
    ;;
same-pixels)
    # The same seed, size and profile give the headless backend's pixels: every pixel the saver
    # shows is in the headless screen drawn as long or longer, at the same place, in the same
    # colour (both draw the same points in the same order; the later picture only has more).
    started=$(now_ms)
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    sleep 1
    screenshot HEADLESS-1 shown
    ran_ms=$(($(now_ms) - started))
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM did not end the saver"
    size=$(head -c 64 "$work/shown.ppm" | sed -n 2p | tr ' ' x)
    NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=${size}x32 NIMBOLUX_SNAPSHOT=$work/headless.png \
        timeout --preserve-status -s TERM $((2 * ran_ms / 1000 + 3)) "$nimbolux" /s 2>"$work/stderr"
    [ $? -eq 0 ] || fail "the headless saver did not end with 0"
    convert "$work/headless.png" "$work/headless.ppm" || fail "the headless snapshot is unreadable"
    shown_lit=$(count shown lit)
    missing=$("$probe" within "$work/shown.ppm" "$work/headless.ppm")
    echo "$shown_lit pixels lit on the output; $missing of them not so on the headless screen"
    [ "$shown_lit" -gt "$cursor_pixels" ] || fail "too few pixels lit to compare"
    [ "$missing" -eq 0 ] || fail "$missing pixels differ from the headless backend's"
    ;;
two-outputs)
    # Under with-sway.sh with two outputs: one window over both, fractal pixels on each.
    [ "$(output_names | wc -l)" -eq 2 ] || fail "not two outputs"
    start_saver
    wait_until "fractal pixels on HEADLESS-1" draws_on HEADLESS-1
    wait_until "fractal pixels on HEADLESS-2" draws_on HEADLESS-2
    all_covered || fail "the background shows through the saver while it draws"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    expect_gone
    ;;
output-added)
    # An output plugged in while the saver runs is covered too.
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    swaymsg output HEADLESS-2 resolution 800x600 position 1024 0 >/dev/null
    swaymsg create_output >/dev/null || fail "swaymsg create_output failed"
    wait_until "the new output" eval '[ "$(output_names | wc -l)" -eq 2 ]'
    wait_until "the saver over the new output" covered HEADLESS-2
    covered HEADLESS-1 || fail "the first output is no longer covered"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    expect_gone
    ;;
output-removed)
    # Under with-sway.sh with two outputs: one of them switched off while the saver runs.
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    swaymsg output HEADLESS-2 disable >/dev/null || fail "the output cannot be switched off"
    expect_running "switching an output off ended the saver"
    covered HEADLESS-1 || fail "the remaining output is no longer covered"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    expect_gone
    ;;
x11-modes)
    # The settings dialog, hack mode and a forced x11 backend go to the X display, not to the
    # compositor: in a session without XWayland each says there is no X display and exits with 1.
    for mode in "/c" "hack /s" "forced /s"; do
        case $mode in
        hack*) variables=(XSCREENSAVER_WINDOW=0x200001) ;;
        forced*) variables=(NIMBOLUX_BACKEND=x11) ;;
        *) variables=() ;;
        esac
        env "${variables[@]}" timeout -s KILL 10 "$nimbolux" "${mode#* }" 2>"$work/stderr"
        code=$?
        [ "$code" -eq 1 ] || fail "$mode: exit code $code instead of 1"
        grep -q '^nimbolux: no X display' "$work/stderr" || fail "$mode: not sent to the X display"
    done
    ;;
no-compositor)
    # A compositor that cannot be reached: the saver says so in one line and exits with 1 at once.
    started=$(now_ms)
    WAYLAND_DISPLAY=wayland-nimbolux-none timeout -s KILL 10 "$nimbolux" /s 2>"$work/stderr"
    code=$?
    took=$(($(now_ms) - started))
    [ "$code" -eq 1 ] || fail "exit code $code instead of 1"
    [ "$took" -lt 5000 ] || fail "took $took ms to give up"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line on standard error"
    grep -q '^nimbolux: .*Wayland display "wayland-nimbolux-none"' "$work/stderr" ||
        fail "the line does not name the Wayland display"
    ;;
compositor-lost)
    # The compositor goes away under the saver: it ends within a second (an instrumented build:
    # NIMBOLUX_E2E_LOST_LIMIT_MS), by itself, non-zero, with one line that says so.
    start_saver
    wait_until "fractal pixels" draws_on HEADLESS-1
    kill -TERM "$SWAY_PID"
    lost_at=$(now_ms)
    limit_ms=${NIMBOLUX_E2E_LOST_LIMIT_MS:-1000}
    while running && [ $(($(now_ms) - lost_at)) -lt 20000 ]; do sleep 0.01; done
    ended_after=$(($(now_ms) - lost_at))
    running && fail "the saver still runs ${ended_after} ms after its compositor went away"
    wait "$pid"
    code=$?
    pid=""
    echo "compositor lost to exit: $ended_after ms"
    [ "$ended_after" -le "$limit_ms" ] || fail "the saver took ${ended_after} ms to end"
    [ "$code" -ne 0 ] || fail "exit code 0 after the compositor was lost"
    [ "$code" -lt 128 ] || fail "ended by signal $((code - 128)), not by itself"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line on standard error"
    grep -q "^nimbolux: lost the connection to the Wayland display \"$WAYLAND_DISPLAY\"" \
        "$work/stderr" || fail "the line does not say the compositor was lost"
    ;;
*) fail "unknown scenario" ;;
esac
echo "PASS ($scenario)"
