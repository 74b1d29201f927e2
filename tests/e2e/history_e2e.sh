#!/usr/bin/env bash
# The history of shown fractals between the two real programs: `nimbolux /s` on the headless
# screen shows fractals of a second each and is ended by SIGTERM; `nimbolux-ifs history` must list
# what it showed, newest first, and `nimbolux-ifs render --history 1` must draw the fractal left on
# the screen: the lit pixels of the saver's snapshot are lit in the render.
#     history_e2e.sh NIMBOLUX NIMBOLUX-IFS        (KEEP=1 leaves the work folder for a look)
set -uo pipefail
nimbolux=$1
ifs=$2
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL (history): $*" >&2
    exit 1
}
export XDG_STATE_HOME=$work/state

# At a million points a second the saver's screen holds far fewer points than the render's.
printf '[Screen Saver.Nimbolux]\nShade.Enabled=0\nSolid.Count=1 1\nSolid.MinTime=1\n%s\n' \
    PointsPerSecond=1000000 >"$work/control.ini"
env -u DISPLAY NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=320x240x32 NIMBOLUX_WINDIR="$work" \
    NIMBOLUX_SEED=5 NIMBOLUX_SNAPSHOT="$work/snapshot.png" "$nimbolux" /s 2>"$work/saver.err" &
pid=$!
# Ended 0.4 s into its third fractal (each lasts a second), which is then well drawn.
recorded() { find "$XDG_STATE_HOME/nimbolux/history" -name '*.ifs' 2>/dev/null | wc -l; }
for _ in $(seq 300); do
    [ "$(recorded)" -ge 3 ] && break
    sleep 0.05
done
sleep 0.4
kill -TERM "$pid"
wait "$pid" || fail "the saver exited with $? after SIGTERM"
[ ! -s "$work/saver.err" ] || fail "the saver reported: $(cat "$work/saver.err")"

"$ifs" history >"$work/list" || fail "history exited with $?"
lines=$(wc -l <"$work/list")
[ "$lines" -eq 3 ] || fail "history lists $lines fractals, not the 3 shown"
awk 'NR != $1 || $4 != "UTC" || $5 != "Solid" || $8 != "rules" { exit 1 }' "$work/list" ||
    fail "history lines are not numbered Solid fractals: $(cat "$work/list")"
[ "$(sort -r -k2,3 "$work/list")" = "$(cat "$work/list")" ] ||
    fail "history is not newest first: $(cat "$work/list")"

(cd "$work" && "$ifs" render --history 1 --points 50000000 -o again.png) || fail "render --history 1"
size=$(identify -format '%wx%h' "$work/again.png") || fail "render wrote no readable picture"
[ "$size" = 320x240 ] || fail "render --history drew at $size, not the view's 320x240"
# The saver's points lie on the attractor, which the render's many more points cover: lit on the
# saver's screen, dark in the render.
shown=$(convert "$work/snapshot.png" -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
stray=$(convert "$work/snapshot.png" "$work/again.png" -threshold 0 -compose minus_src -composite \
    -format '%[fx:round(mean*w*h)]' info:)
[ "$shown" -gt 20 ] || fail "the saver's screen shows $shown lit pixels"
[ "$stray" -le $((shown / 100)) ] ||
    fail "$stray of the $shown pixels on the saver's screen are dark in the render"
echo "history: $lines fractals listed; $shown pixels on the screen, $stray not drawn again"
