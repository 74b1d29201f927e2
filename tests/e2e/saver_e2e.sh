#!/usr/bin/env bash
# End-to-end tests of the real `nimbolux /s` on an X server with real input (xdotool), one
# scenario per run, under with-xvfb.sh:
#     saver_e2e.sh NIMBOLUX X11_PROBE SCENARIO
# Waits are generous for loaded machines; what is checked is exact. A run that cannot tell
# whether its input came inside the grace period is repeated, and reported as skipped (77) if
# that never happens.
set -uo pipefail
nimbolux=$1
probe=$2
scenario=$3

work=$(mktemp -d)
source "$(dirname "$0")/saver_process.sh"
pid=""
cleanup() {
    if [ -n "$pid" ] && running; then kill -KILL "$pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work NIMBOLUX_SEED=7
# One long fractal per run: the cursor nudge of each new fractal happens only at the start.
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

wait_until() { wait_while_running "$@"; }
lit_pixels_above() { [ "$("$probe" lit-pixels)" -gt "$1" ]; }

start_saver() {
    xdotool mousemove 490 490
    launched=$(now_ms)
    "$nimbolux" /s 2>"$work/stderr" &
    pid=$!
    wait_until "the saver window" "$probe" saver-window
    shown=$(now_ms)
}
# Whether input sent now is surely inside the grace period (the saver was made after launch).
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
    "$probe" cursor-visible || fail "the cursor is not visible after the saver ended"
}

# Input inside the grace period is ignored, the same input after it closes the saver.
grace_scenario() {
    local early=$1 late=$2 attempt conclusive
    for attempt in 1 2 3 4 5; do
        start_saver
        $early
        inside_grace && conclusive=1 || conclusive=0
        expect_running "input inside the grace period closed the saver"
        after_grace
        expect_running "the saver closed by itself"
        $late
        expect_clean_exit "input after the grace period did not close the saver"
        [ "$conclusive" -eq 1 ] && return 0
        echo "attempt $attempt: the input came too late to test the grace period" >&2
    done
    exit 77
}

key() { xdotool key space; }
click() { xdotool click 1; }
press() { xdotool mousedown 1; }
release_and_wheel() {
    xdotool mouseup 1
    expect_running "releasing a button closed the saver"
    xdotool click 4
    xdotool click 5
    expect_running "turning the wheel closed the saver"
    xdotool key Escape
}

# Moves along absolute positions; every one but the last must leave the saver open.
mouse_path_scenario() {
    start_saver
    wait_until "fractal pixels" lit_pixels_above 0
    after_grace
    xdotool mousemove 500 500
    expect_running "the first movement after the grace period closed the saver"
    while [ $# -gt 1 ]; do
        xdotool mousemove $1
        expect_running "moving to $1 closed the saver"
        shift
    done
    xdotool mousemove $1
    expect_clean_exit "moving to $1 did not close the saver"
}

case $scenario in
key) grace_scenario key key ;;
click) grace_scenario click click ;;
release-and-wheel) grace_scenario press release_and_wheel ;;
path-3-1-then-3-2) mouse_path_scenario "503 501" "503 502" ;;
path-small-steps) mouse_path_scenario "501 500" "502 501" "503 501" "503 502" ;;
fractal-pixels)
    start_saver
    wait_until "a screen full of fractal pixels" lit_pixels_above 1000
    "$probe" cursor-visible && fail "the cursor is visible over the saver"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    ;;
shade-pixels)
    # A Shade screen is drawn off screen and copied to the window frame by frame: its pixels
    # reach the X display and keep growing while it draws.
    cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.Enabled=0
Intensity.Enabled=0
Shade.MinTime=3600
Shade.MinPoints=2000000000
Shade.MinIntensity=300
Shade.Scale=1 1
Shade.Centre=0
INI
    start_saver
    wait_until "a screen full of Shade pixels" lit_pixels_above 1000
    first=$("$probe" lit-pixels)
    wait_until "more Shade pixels" lit_pixels_above "$first"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    ;;
palette-display)
    # On an 8-bit PseudoColor display (run with --screen WxHx8) the saver draws through its
    # palette: its window shows the fractals in the colours of the palette's 6x6x6 cube (levels
    # of 51), from a colour map of its own that is installed. Many short Solid fractals a screen,
    # each in a colour of its own.
    [ "$(xdpyinfo | awk '/depth of root window/ {print $5}')" = 8 ] ||
        fail "the display is not 8 bits deep"
    cat >"$work/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Shade.Enabled=0
Intensity.Enabled=0
Solid.MinTime=0
Solid.MinPoints=30000
Solid.Count=40 40
Solid.MinIntensity=300
INI
    start_saver
    read -r window class < <("$probe" saver-colormap)
    [ "$class" = PseudoColor ] || fail "the saver's window is $class, not PseudoColor"
    "$probe" saver-colormap >/dev/null || fail "the saver's colour map is not installed"
    # The window's colours as a screenshot shows them, "R G B" one a line.
    colours() {
        xwd -silent -id "$window" | convert xwd:- -format '%c' histogram:info: |
            sed -n 's/^ *[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
    }
    lit_colours_above() { [ "$(colours | grep -c -v '^0 0 0$')" -gt "$1" ]; }
    wait_until "fractals in six colours" lit_colours_above 5
    off_cube=$(colours | awk '$1 % 51 || $2 % 51 || $3 % 51')
    [ -z "$off_cube" ] || fail "colours outside the palette's cube: $off_cube"
    after_grace
    key
    expect_clean_exit "a key did not close the saver"
    ;;
sigterm | sigint)
    start_saver
    wait_until "fractal pixels" lit_pixels_above 0
    kill -s "${scenario^^}" "$pid"
    expect_clean_exit "$scenario did not end the saver"
    ;;
display-lost)
    # The X server goes away under the saver: it ends within a second, in order, non-zero, with
    # one line that says so.
    start_saver
    wait_until "fractal pixels" lit_pixels_above 0
    sleep 1
    expect_end_after_display_lost
    ;;
*) fail "unknown scenario" ;;
esac
echo "PASS ($scenario)"
