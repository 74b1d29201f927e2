# Sourced by the end-to-end scripts that watch one saver process, $pid. They set `scenario`
# (named in failures) and `work` (the saver writes its standard error to "$work/stderr").

now_ms() { date +%s%3N; }

fail() {
    echo "FAIL ($scenario): $*" >&2
    if [ -s "$work/stderr" ]; then
        echo "the saver's standard error:" >&2
        cat "$work/stderr" >&2
    fi
    exit 1
}

# A zombie still answers kill -0, so look at the process state.
running() {
    local state
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# wait_within WHAT MS COMMAND...: until COMMAND succeeds; fails after MS milliseconds.
wait_within() {
    local what=$1 deadline
    deadline=$(($(now_ms) + $2))
    shift 2
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.02
    done
}

# wait_while_running WHAT COMMAND...: as wait_within with 20 s, failing at once when the saver
# ends first.
wait_while_running() {
    local what=$1 deadline=$(($(now_ms) + 20000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "timed out waiting for $what"
        running || fail "the saver ended while waiting for $what"
        sleep 0.02
    done
}

# Input is handled within milliseconds; half a second without ending means it did not end.
expect_running() {
    sleep 0.5
    running || fail "$1"
}

# The saver, our child, ends within 20 s with exit status 0.
expect_exit_0() {
    local code
    wait_within "$1" 20000 eval '! running'
    wait "$pid"
    code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "exit code $code instead of 0"
}

# Until the saver's grace period of 750 ms from `shown` (its window's appearance) is surely over.
after_grace() {
    while [ "$(now_ms)" -lt $((shown + 1000)) ]; do sleep 0.02; done
}

# Kills the X server under the running program ($XVFB_PID, from with-xvfb.sh) and expects it to
# end by itself within NIMBOLUX_E2E_LOST_LIMIT_MS (default 1000), non-zero, with one line on
# standard error saying the display was lost.
expect_end_after_display_lost() {
    local lost_at ended_after code limit_ms=${NIMBOLUX_E2E_LOST_LIMIT_MS:-1000}
    kill -TERM "$XVFB_PID"
    lost_at=$(now_ms)
    while running && [ $(($(now_ms) - lost_at)) -lt 20000 ]; do sleep 0.01; done
    ended_after=$(($(now_ms) - lost_at))
    running && fail "the program still runs ${ended_after} ms after its display went away"
    wait "$pid"
    code=$?
    pid=""
    [ "$ended_after" -le "$limit_ms" ] || fail "the program took ${ended_after} ms to end"
    [ "$code" -ne 0 ] || fail "exit code 0 after the display was lost"
    [ "$code" -lt 128 ] || fail "ended by signal $((code - 128)), not by itself"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line on standard error"
    grep -q "^nimbolux: lost the connection to the X display \"$DISPLAY\"" "$work/stderr" ||
        fail "the line does not say the display was lost"
}
