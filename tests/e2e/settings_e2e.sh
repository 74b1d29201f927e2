#!/usr/bin/env bash
# End-to-end tests of the real `nimbolux /c` on an X server with real input (xdotool), one
# scenario per run, under with-xvfb.sh:
#     settings_e2e.sh NIMBOLUX DIALOG_PROBE SCENARIO
#     settings_e2e.sh NIMBOLUX DIALOG_PROBE SCENARIO openbox    (under the openbox window manager)
# Each run has its own control.ini (NIMBOLUX_WINDIR in a temporary directory). Controls are
# found from their places in the dialog template (dialog units) scaled to the dialog's size on
# the screen, as a user finds them by looking. The pointer rests in a corner, off the dialog, so
# that keys reach the dialog only through the keyboard focus.
set -uo pipefail
nimbolux=$1
probe=$2
scenario=$3
manager=${4:-}

work=$(mktemp -d)
pid=""
owner_pid=""
manager_pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$owner_pid" ] && kill -KILL "$owner_pid" 2>/dev/null
    [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work
ini=$work/control.ini
caption="Nimbolux V1.0 Settings"
patience_ms=20000

# now_ms, fail, running, wait_within and expect_exit_0, over $pid, $scenario and $work.
# shellcheck source=saver_process.sh
source "$(dirname "$0")/saver_process.sh"
wait_until() { wait_within "$1" "$patience_ms" "${@:2}"; }
if [ "$manager" = openbox ]; then
    command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
    manager_pid=$!
    manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_until "openbox" manager_runs
fi
xdotool mousemove 0 0

# The one window whose name is exactly $1, if it is shown.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
shown() { [ -n "$(window_named "$1")" ]; }
gone() { [ -z "$(window_named "$1")" ]; }

# The dialog's template frame is 271 x 155 dialog units; its X window is the client area.
open_dialog() {
    "$nimbolux" "${@:-/c}" 2>>"$work/stderr" &
    pid=$!
    wait_until "the settings dialog" shown "$caption"
    dialog=$(window_named "$caption")
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    dialog_x=$X dialog_y=$Y dialog_w=$WIDTH dialog_h=$HEIGHT
    # Painting and focus follow the map; give the first frame a moment on a busy machine.
    sleep 0.3
}
# The screen position of the dialog-unit point ($1, $2).
du_x() { echo $((dialog_x + $1 * dialog_w / 271)); }
du_y() { echo $((dialog_y + $1 * dialog_h / 155)); }
click_du() {
    xdotool mousemove "$(du_x "$1")" "$(du_y "$2")" click 1
    sleep 0.15
}
# Centres of the controls, in dialog units, from the template.
declare -A centre=(
    [100]="111 8" [101]="183 10" [102]="92 29" [103]="92 44" [104]="92 59" [105]="92 74"
    [106]="205 29" [107]="197 44" [108]="197 59" [109]="222 72" [110]="111 94" [111]="183 96"
    [112]="92 113" [113]="197 113" [114]="92 144" [ok]="143 144" [cancel]="194 144"
    [help]="245 144")
click_control() {
    # shellcheck disable=SC2086
    click_du ${centre[$1]}
}
keys() {
    xdotool key --delay 40 "$@"
    sleep 0.15
}
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.15
}
value() {
    sed -n "s/^$1=//p" "$ini" | tr -d '\r'
}
expect_value() {
    [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', expected '$2'"
}
keys_in_file() { grep -c '=' "$ini"; }

case $scenario in
opens-centred)
    open_dialog
    eval "$(xdotool getdisplaygeometry --shell)"
    screen_w=$WIDTH screen_h=$HEIGHT
    off_x=$((dialog_x + dialog_w / 2 - screen_w / 2))
    off_y=$((dialog_y + dialog_h / 2 - screen_h / 2))
    [ "${off_x#-}" -le 40 ] && [ "${off_y#-}" -le 40 ] ||
        fail "the dialog is not centred on the screen (off by $off_x, $off_y)"
    # The focus starts on the first tab stop, the colour-system list: one Tab reaches Enabled.
    keys Tab space Return
    expect_exit_0 "OK did not close the dialog"
    expect_value Solid.Enabled 0
    expect_value Solid.MinPoints 70000
    expect_value Solid.Count "3 12"
    [ "$(keys_in_file)" -eq 51 ] || fail "OK wrote $(keys_in_file) keys instead of 51"
    ;;
mnemonics-and-typing)
    open_dialog
    keys alt+o
    type_text 12345
    keys alt+m
    type_text 7
    keys alt+e
    type_text 2.5
    keys alt+r
    type_text 3
    keys Tab
    type_text 9
    keys Return
    expect_exit_0 "Enter did not press OK"
    expect_value Solid.MinPoints 12345
    expect_value Solid.MinTime 7
    expect_value Solid.Centre 2.500000
    expect_value Solid.Rules0 "3 9"
    ;;
spin-arrows)
    open_dialog
    # The up arrow sits in the upper half of the edit's right end.
    # Minimum points spans 185 to 226 across and 24 to 35 down.
    click_du 223 26
    click_control ok
    expect_exit_0 "clicking OK did not close the dialog"
    expect_value Solid.MinPoints 80000
    ;;
intensity-bar)
    open_dialog
    keys alt+n
    keys Right Right Next
    # Then one click on the bar's left arrow (the bar spans 184 to 260 across, 69 to 76 down).
    click_du 186 72
    click_control ok
    expect_exit_0 "OK did not close the dialog"
    expect_value Solid.MinIntensity 183
    ;;
switch-profiles)
    open_dialog
    keys alt+o
    type_text 5000
    # Open the colour-system list with the mouse and choose Shaded from it.
    click_control 100
    xdotool mousemove "$(du_x 100)" "$(du_y 27)" click 1
    sleep 0.3
    keys alt+o
    type_text 6000
    keys alt+y Down
    keys Return
    expect_exit_0 "Enter did not press OK"
    expect_value Solid.MinPoints 5000
    expect_value Shade.MinPoints 6000
    ;;
invalid-field)
    open_dialog
    keys alt+r
    type_text 1
    keys alt+c Down
    wait_until "the error box" shown Error
    keys Return
    wait_until "the error box to close" gone Error
    # The focus is back on Minimum rules: what is typed now lands there.
    keys BackSpace BackSpace
    type_text 4
    keys Return
    expect_exit_0 "OK did not close the dialog"
    expect_value Solid.Rules0 "4 6"
    ;;
defaults-keys)
    # The question of Defaults, answered No, gives the keyboard back to the field that had it.
    open_dialog
    keys alt+o
    type_text 4321
    keys alt+t
    wait_until "the defaults question" shown Defaults
    keys n
    wait_until "the question to close" gone Defaults
    keys ctrl+a
    type_text 12345
    keys Return
    expect_exit_0 "Enter after the question did not press OK"
    expect_value Solid.MinPoints 12345
    ;;
palette-display)
    # On an 8-bit PseudoColor display (run with --screen WxHx8) the dialog and its message box
    # keep their colours, the system colours taken into the colour map: grey faces, black text,
    # white fields, the blue of the selected list item.
    [ "$(xdpyinfo | awk '/depth of root window/ {print $5}')" = 8 ] ||
        fail "the display is not 8 bits deep"
    # How many of a window's pixels have the colour "R G B", as a screenshot shows them.
    pixels_of() {
        xwd -silent -id "$1" | convert xwd:- -format '%c' histogram:info: |
            sed -n "s/^ *\([0-9]*\): ($2).*/\1/p"
    }
    expect_colours() {
        local window=$1 what=$2 colour count
        shift 2
        for colour in "$@"; do
            count=$(pixels_of "$window" "$colour")
            [ "${count:-0}" -gt 50 ] || fail "$what has ${count:-no} pixels of ($colour)"
        done
    }
    open_dialog
    installed() { "$probe" colormap-installed "$1"; }
    wait_until "the dialog's colour map to be installed" installed "$dialog"
    expect_colours "$dialog" "the dialog" "192,192,192" "0,0,0" "255,255,255" "0,0,128"
    face=$(pixels_of "$dialog" "192,192,192")
    [ "$face" -gt $((dialog_w * dialog_h / 2)) ] || fail "the dialog's face is not grey"
    keys alt+r
    type_text 1
    keys alt+c Down
    wait_until "the error box" shown Error
    wait_until "the error box's colour map to be installed" installed "$(window_named Error)"
    expect_colours "$(window_named Error)" "the error box" "192,192,192" "0,0,0"
    keys Return
    wait_until "the error box to close" gone Error
    keys Escape
    expect_exit_0 "Esc did not close the dialog"
    ;;
frame-centred)
    # Under a window manager the dialog's frame, not its client area, is centred on the screen.
    [ -n "$manager" ] || fail "frame-centred needs a window manager"
    open_dialog
    eval "$(xdotool getdisplaygeometry --shell)"
    screen_w=$WIDTH screen_h=$HEIGHT
    client_x=$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {print $4}')
    client_y=$(xwininfo -id "$dialog" | awk '/Absolute upper-left Y/ {print $4}')
    read -r left right top bottom < <(xprop -id "$dialog" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)/\1 \2 \3 \4/p')
    [ -n "$bottom" ] || fail "the window manager set no _NET_FRAME_EXTENTS"
    [ "$top" -gt 0 ] || fail "the window manager drew no title bar"
    frame_x=$((client_x - left)) frame_y=$((client_y - top))
    frame_w=$((dialog_w + left + right)) frame_h=$((dialog_h + top + bottom))
    off_x=$((2 * frame_x + frame_w - screen_w))
    off_y=$((2 * frame_y + frame_h - screen_h))
    # Twice the offset of the frame's centre: whole pixels leave at most 1 either way.
    [ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] ||
        fail "the frame is not centred (its centre is off by $off_x/2, $off_y/2)"
    keys Escape
    expect_exit_0 "Esc did not close the dialog"
    ;;
defaults)
    printf '[Screen Saver.Nimbolux]\nSolid.MinPoints=777\n' >"$ini"
    open_dialog
    click_control 114
    wait_until "the defaults question" shown Defaults
    keys n
    wait_until "the question to close" gone Defaults
    click_control ok
    expect_exit_0 "OK did not close the dialog"
    expect_value Solid.MinPoints 777
    open_dialog
    click_control 114
    wait_until "the defaults question" shown Defaults
    keys y
    wait_until "the question to close" gone Defaults
    click_control ok
    expect_exit_0 "OK did not close the dialog"
    expect_value Solid.MinPoints 70000
    ;;
cancel-escape-close)
    printf '; kept\n[Screen Saver.Nimbolux]\nSolid.MinPoints = 9\n\n' >"$ini"
    cp "$ini" "$work/original"
    for way in cancel escape close; do
        open_dialog
        keys alt+o
        type_text 4242
        case $way in
        cancel) click_control cancel ;;
        escape) keys Escape ;;
        close) "$probe" close "$dialog" ;;
        esac
        expect_exit_0 "$way did not close the dialog"
        cmp -s "$ini" "$work/original" || fail "$way changed control.ini"
    done
    ;;
help)
    open_dialog
    keys alt+o F1
    wait_until "help on the profile's fields" shown "The fields of a profile"
    # Back to the dialog as a window manager gives it the focus (Xvfb has none), then to OK
    # without pressing it: Maximum rules by its mnemonic, then Defaults and OK are the next
    # tab stops.
    xdotool windowfocus --sync "$dialog"
    sleep 0.2
    keys alt+u Tab Tab F1
    wait_until "help on the dialog" shown "The settings dialog"
    click_control help
    wait_until "the help contents" shown "Nimbolux Help"
    # The help window took the keyboard as it came up; the dialog gets it back for its Esc.
    xdotool windowfocus --sync "$dialog"
    sleep 0.2
    ;;
owned-by-foreground)
    "$probe" owner 600 300 400 300 >"$work/owner" &
    owner_pid=$!
    wait_until "the owner window" test -s "$work/owner"
    open_dialog /c
    owner=$(cat "$work/owner")
    [ "$("$probe" transient-for "$dialog")" = "$owner" ] || fail "the dialog is not owned by the foreground window"
    off_x=$((dialog_x + dialog_w / 2 - 800))
    off_y=$((dialog_y + dialog_h / 2 - 450))
    [ "${off_x#-}" -le 40 ] && [ "${off_y#-}" -le 40 ] ||
        fail "the dialog is not centred on its owner (off by $off_x, $off_y)"
    keys Escape
    expect_exit_0 "Esc did not close the dialog"
    ;;
display-lost)
    # The X server goes away under the open dialog (a session ending): the program ends within a
    # second, by itself and non-zero, with one line on standard error that says why.
    "$nimbolux" /c 2>"$work/stderr" &
    pid=$!
    wait_until "the settings dialog" shown "$caption"
    sleep 0.3
    expect_end_after_display_lost
    ;;
*) fail "unknown scenario" ;;
esac
[ -n "$pid" ] && running && { keys Escape; expect_exit_0 "the dialog did not close at the end"; }
echo "PASS ($scenario)"
