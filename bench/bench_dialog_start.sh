#!/usr/bin/env bash
# Opening a dialog of 34 controls (tests/e2e/test_dialog.rc, the settings dialog's layout) in a
# new process, as a user meets it: from starting the program to the dialog's first frame on the
# screen. On X (run it under tests/e2e/with-xvfb.sh): until the dialog's grey shows on the
# server's screen, seen by dialog_probe from outside. Headless: until the program, which ends
# itself once its first frame is on the headless screen, has exited (so its exit is counted
# too). Prints each run and the medians, in milliseconds.
#   tests/e2e/with-xvfb.sh bash bench/bench_dialog_start.sh build/tests/e2e/test_dialog \
#       build/tests/e2e/dialog_probe [RUNS]
set -euo pipefail
dialog=$1
probe=$2
runs=${3:-21}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

for ((run = 1; run <= runs; ++run)); do
    line="run $run:"
    if [ -n "${DISPLAY:-}" ]; then
        start=$(now_us)
        NIMBOLUX_BACKEND=x11 "$dialog" >/dev/null &
        pid=$!
        "$probe" wait-painted 'Nimbolux test dialog' 10000
        painted=$(now_us)
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        echo $((painted - start)) >>"$work/x11"
        line+=" x11 $(ms $((painted - start))) ms"
    fi
    start=$(now_us)
    NIMBOLUX_BACKEND=headless "$dialog" --end-when-shown >/dev/null
    ended=$(now_us)
    echo $((ended - start)) >>"$work/headless"
    echo "$line headless $(ms $((ended - start))) ms"
done
summary="median over $runs runs:"
[ -s "$work/x11" ] && summary+=" x11 $(ms "$(median <"$work/x11")") ms"
echo "$summary headless $(ms "$(median <"$work/headless")") ms"
