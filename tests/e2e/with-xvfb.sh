#!/usr/bin/env bash
# Runs a command on a private Xvfb server: starts Xvfb on a free display number (Xvfb picks it
# and reports it through -displayfd), runs the command with DISPLAY set, stops Xvfb and exits
# with the command's status. SIGINT and SIGTERM stop the command and Xvfb. The command finds
# Xvfb's process id in XVFB_PID, for tests of a server that goes away.
# Usage: with-xvfb.sh [--screen WIDTHxHEIGHTxDEPTH] command [arguments...]
set -euo pipefail

screen=1920x1080x24
if [ "${1:-}" = "--screen" ]; then
    screen=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 [--screen WIDTHxHEIGHTxDEPTH] command [arguments...]" >&2
    exit 2
fi

workdir=$(mktemp -d)
xvfb_pid=""
command_pid=""
stop() {
    local pid
    for pid in "$command_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$workdir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$workdir/display" \
    2>"$workdir/xvfb.log" &
xvfb_pid=$!

# Xvfb writes the display number once it accepts connections.
for _ in $(seq 200); do
    [ -s "$workdir/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$workdir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -s "$workdir/display" ]; then
    echo "Xvfb did not report a display in time" >&2
    exit 1
fi
DISPLAY=":$(tr -d '[:space:]' <"$workdir/display")"
XVFB_PID=$xvfb_pid
export DISPLAY XVFB_PID

# In the background, so that a signal to this script is handled at once rather than after the
# command ends; the command reads no terminal input.
"$@" </dev/null &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
exit "$status"
