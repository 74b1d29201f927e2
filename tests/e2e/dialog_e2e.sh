#!/usr/bin/env bash
# End-to-end tests of the dialog platform on an X server with real input (xdotool): the test
# dialog (test_dialog.rc) driven by keyboard and mouse, its message box, and the clipboard shared
# with another X client (xclip). One scenario per run, under with-xvfb.sh:
#     dialog_e2e.sh TEST_DIALOG DIALOG_PROBE SCENARIO
# The dialog prints where its controls are, and its controls' values when it ends; the checks
# read those values and the screen's pixels. Every wait is for a condition, with a generous limit.
set -uo pipefail
dialog=$1
probe=$2
scenario=$3

for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pid=""
clip_pid=""
cleanup() {
    for p in "$pid" "$clip_pid"; do
        if [ -n "$p" ]; then kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

export NIMBOLUX_BACKEND=x11
# xdotool reads the text it types in the locale's encoding.
export LC_ALL=C.UTF-8
patience_ms=20000
readonly FACE=c0c0c0 HIGHLIGHT=000080 BLACK=000000

now_ms() { date +%s%3N; }
fail() {
    echo "FAIL ($scenario): $*" >&2
    echo "the dialog's output:" >&2
    cat "$work/out" >&2
    [ -s "$work/err" ] && { echo "its standard error:" >&2; cat "$work/err" >&2; }
    exit 1
}
running() {
    local state
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}
wait_until() {
    local what=$1 deadline=$(($(now_ms) + patience_ms))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.02
    done
}
lines_of() { grep -c -x -- "$1" "$work/out"; }
has_lines() { [ "$(lines_of "$1")" -ge "$2" ]; }
ended() { ! running; }
# Keys go to the window with the X keyboard focus, which a window takes once the server maps it.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

start() {
    "$probe" map-keys eacute || fail "no spare key for é"
    "$dialog" >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name "Nimbolux test dialog" | head -1)
    [ -n "$window" ] || fail "the dialog did not appear"
    wait_until "the dialog's layout" has_lines ready 1
    wait_until "the dialog to take the keyboard focus" focused "$window"
    declare -gA L T R B
    local what id l t r b
    while read -r what id l t r b; do
        [ "$what" = control ] || continue
        L[$id]=$l T[$id]=$t R[$id]=$r B[$id]=$b
    done <"$work/out"
    arrow=$(awk '$1 == "scroll-arrow" {print $2}' "$work/out")
    thumb=$(awk '$1 == "scroll-thumb" {print $2}' "$work/out")
}
# Waits for the dialog to end and checks that it printed each of the given lines.
expect_values() {
    wait_until "the dialog to end" ended
    wait "$pid"
    local status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the dialog exited with $status"
    # The dialog writes Latin-1; the expected lines are in this script's UTF-8.
    iconv -f ISO-8859-1 -t UTF-8 "$work/out" >"$work/values" || fail "unreadable output"
    local line
    for line in "$@"; do
        grep -q -x -F -- "$line" "$work/values" || fail "expected the line '$line'"
    done
}
centre_x() { echo $(((L[$1] + R[$1]) / 2)); }
centre_y() { echo $(((T[$1] + B[$1]) / 2)); }
click_at() { xdotool mousemove "$1" "$2" click 1; }
click_control() { click_at "$(centre_x "$1")" "$(centre_y "$1")"; }
keys() { xdotool key --delay 20 "$@"; }
# How many pixels of a control's rectangle have a colour.
colour_count() {
    "$probe" colour "${L[$1]}" "${T[$1]}" $((R[$1] - L[$1])) $((B[$1] - T[$1])) "$2" |
        awk '{print $1}'
}
more_black_in() { [ "$(colour_count "$1" $BLACK)" -gt "$2" ]; }

case $scenario in
keyboard)
    # Focus starts on the first tab stop, the colour list; Down changes its choice while closed.
    start
    [ "$("$probe" colour $((L[0] + 2)) $((T[0] + 2)) 1 1 $FACE)" != 0 ] ||
        fail "the dialog's face is not grey"
    keys Down Tab space Tab
    # Tab into a field selects all of it, so typing replaces it, Latin-1 letters included.
    xdotool type --delay 20 "42é"
    keys Tab
    xdotool type --delay 20 "x"
    keys BackSpace BackSpace 9 shift+Tab End 7
    # A mnemonic moves to the control after its label, or presses a check box.
    keys alt+b alt+r
    xdotool type --delay 20 "5"
    keys Return
    expect_values "100=1:Rainbow" "101=1" "111=1" "102=42é7" "103=9" "112=5" "result=ok"
    ;;
mouse)
    start
    black_before=$(colour_count 101 $BLACK)
    click_control 101
    wait_until "the check box's tick" more_black_in 101 "$black_before"
    # The number fields' spin arrows, at their right edge: up twice on one, down once on another.
    click_at $((R[102] - 4)) $((T[102] + 3))
    click_at $((R[102] - 4)) $((T[102] + 3))
    click_at $((R[103] - 4)) $((B[103] - 3))
    # The rule list opens below its box; the third of its rows is chosen.
    click_control 110
    list() {
        "$probe" colour "${L[110]}" "${B[110]}" $((R[110] - L[110])) 300 $HIGHLIGHT
    }
    list_open() { [ "$(list | awk '{print $1}')" != 0 ]; }
    wait_until "the list to open" list_open
    read -r _ _ row_top _ row_bottom < <(list)
    row=$((row_bottom - row_top))
    click_at "$(centre_x 110)" $((row_top + 2 * row + row / 2))
    list_closed() { ! list_open; }
    wait_until "the list to close" list_closed
    # The scroll bar's thumb, at the start of its trough, dragged to the middle.
    y=$(centre_y 109)
    xdotool mousemove $((L[109] + arrow + thumb / 2)) "$y" mousedown 1
    for x in $(seq $((L[109] + arrow + thumb / 2)) 8 "$(centre_x 109)"); do
        xdotool mousemove "$x" "$y"
    done
    xdotool mousemove "$(centre_x 109)" "$y" mouseup 1
    click_control 1
    expect_values "101=1" "102=12" "103=10" "110=2:Fire" "result=ok"
    position=$(awk -F= '$1 == "109" {print $2}' "$work/out")
    # Half the range, give or take the rounding of a thumb position to whole pixels.
    [ "$position" -ge 110 ] && [ "$position" -le 145 ] ||
        fail "the thumb dragged to the middle left the position at $position"
    ;;
message-box)
    start
    # Defaults by its mnemonic; the box belongs to the dialog; its "&No" answers by its letter.
    keys alt+t
    box=$(xdotool search --sync --onlyvisible --name "Nimbolux question" | head -1)
    wait_until "the box" has_lines box 1
    [ "$("$probe" transient-for "$box")" = "$window" ] ||
        fail "the box is not transient for the dialog"
    wait_until "the box to take the keyboard focus" focused "$box"
    keys n
    wait_until "the first answer" has_lines "answer no" 1
    # The keyboard comes back to the dialog, with no window manager to hand it back.
    wait_until "the dialog to take back the keyboard focus" focused "$window"
    # Again by a click on Defaults, answered by a click on Yes.
    click_control 114
    wait_until "the second box" has_lines box 2
    read -r _ _ l t r b < <(grep "^button 6 " "$work/out" | tail -1)
    click_at $(((l + r) / 2)) $(((t + b) / 2))
    wait_until "the second answer" has_lines "answer yes" 1
    wait_until "the dialog to take back the keyboard focus again" focused "$window"
    # The close box, as a window manager reports it, cancels the dialog.
    "$probe" close "$window"
    expect_values "result=cancel"
    ;;
clipboard)
    start
    # Copied from a field: another program reads it (as UTF-8).
    keys Tab Tab
    xdotool type --delay 20 "7é"
    keys ctrl+a ctrl+c
    copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "7é" ]; }
    wait_until "the copied text in the clipboard" copied
    # Copied in another program: pasted into the next field, replacing its selected text.
    printf '31é' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    clip_pid=$!
    ours_lost() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "31é" ]; }
    wait_until "xclip to own the clipboard" ours_lost
    keys Tab ctrl+v Return
    expect_values "102=7é" "103=31é" "result=ok"
    ;;
*)
    echo "unknown scenario $scenario" >&2
    exit 2
    ;;
esac
echo "PASS ($scenario)"
