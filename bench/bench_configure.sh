#!/usr/bin/env bash
# The settings mode as a user meets it, on an X server (run it under tests/e2e/with-xvfb.sh):
# from starting `nimbolux /c` to its dialog painted on the screen, and from pressing Enter (OK:
# the 51 writes to control.ini) to the process's exit. Prints each run and the medians.
#   tests/e2e/with-xvfb.sh bash bench/bench_configure.sh build/app/nimbolux build/tests/e2e/dialog_probe [RUNS]
set -euo pipefail
nimbolux=$1
probe=$2
runs=${3:-15}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR=$work
now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((run = 1; run <= runs; ++run)); do
    rm -f "$work/control.ini"
    start=$(now_ns)
    "$nimbolux" /c &
    pid=$!
    # Painted: the dialog's grey shows at its centre on the screen.
    "$probe" wait-painted 'Nimbolux V1.0 Settings' 10000
    painted=$(now_ns)
    xdotool key Return
    pressed=$(now_ns)
    wait "$pid"
    ended=$(now_ns)
    [ "$(grep -c '=' "$work/control.ini")" -eq 51 ] || { echo "OK did not write 51 keys" >&2; exit 1; }
    open_ms=$(((painted - start) / 1000000))
    ok_ms=$(((ended - pressed) / 1000000))
    echo "run $run: /c to painted dialog ${open_ms} ms, OK to exit ${ok_ms} ms"
    echo "$open_ms" >>"$work/open"
    echo "$ok_ms" >>"$work/ok"
done
echo "median over $runs runs: /c to painted dialog $(median <"$work/open") ms, OK to exit $(median <"$work/ok") ms"
