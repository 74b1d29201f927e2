#!/usr/bin/env bash
# A key typed into an edit of the e2e test dialog, from its press (XTest) to the changed pixels
# on the X server's screen, read back by another X client: the X round trips, the key's
# messages, the edit's painting and the present. Keys come GAP_MS apart (50: a fast typist; 20
# shows whether a key's frame waits behind the 60-per-second pacing of presents). Run it under
# tests/e2e/with-xvfb.sh:
#   tests/e2e/with-xvfb.sh bash bench/bench_edit_key_x11.sh build/tests/e2e/test_dialog \
#       build/tests/e2e/dialog_probe [KEYS [GAP_MS]]
set -euo pipefail
dialog=$1
probe=$2
keys=${3:-41}
gap_ms=${4:-50}

out=$(mktemp)
NIMBOLUX_BACKEND=x11 "$dialog" >"$out" &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 500); do grep -q -x ready "$out" && break; sleep 0.02; done
grep -q -x ready "$out" || { echo "the dialog did not start" >&2; exit 1; }
read -r _ _ left top right bottom < <(grep '^control 102 ' "$out")
window=$(xdotool search --sync --onlyvisible --name "Nimbolux test dialog" | head -1)
for _ in $(seq 500); do [ "$(xdotool getwindowfocus)" = "$window" ] && break; sleep 0.02; done
# The first number field takes the focus by a click; the keys then go to it.
xdotool mousemove $(((left + right) / 2 - 10)) $(((top + bottom) / 2)) click 1
"$probe" key-to-frame "$left" "$top" $((right - left)) $((bottom - top)) "$keys" "$gap_ms"
