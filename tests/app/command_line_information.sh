#!/usr/bin/env bash
# The real programs answer --help, -h and --version on standard output with status 0, with no
# display at all and with a display that cannot be opened, so they never try one; the saver's
# own switches still go to the modes (here: the dialog, which then finds no display).
#     command_line_information.sh NIMBOLUX NIMBOLUX_IFS
set -uo pipefail
nimbolux=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs a program without NIMBOLUX_BACKEND and with DISPLAY as given ("" for none).
run() {
    local display=$1
    shift
    if [ -n "$display" ]; then
        env -u NIMBOLUX_BACKEND DISPLAY="$display" "$@" >"$work/out" 2>"$work/err"
    else
        env -u NIMBOLUX_BACKEND -u DISPLAY "$@" >"$work/out" 2>"$work/err"
    fi
}

for display in "" ":987"; do
    where="DISPLAY=${display:-(unset)}"
    for switch in --help -h; do
        run "$display" "$nimbolux" "$switch"
        code=$?
        [ "$code" -eq 0 ] || fail "$where nimbolux $switch: status $code: $(cat "$work/err")"
        head -n 1 "$work/out" | grep -q '^Usage: nimbolux ' || fail "$where nimbolux $switch: no usage"
        grep -q 'XSCREENSAVER_WINDOW' "$work/out" || fail "$where nimbolux $switch: no environment"
        [ -s "$work/err" ] && fail "$where nimbolux $switch wrote to stderr: $(cat "$work/err")"
    done
    for program in "$nimbolux" "$tool"; do
        name=$(basename "$program")
        run "$display" "$program" --version
        code=$?
        [ "$code" -eq 0 ] || fail "$where $name --version: status $code"
        grep -Eqx "$name [0-9]+\.[0-9]+\.[0-9]+" "$work/out" ||
            fail "$where $name --version printed: $(cat "$work/out")"
    done
    # The saver's own switch still opens the dialog, which needs the display it cannot have.
    run "$display" "$nimbolux" /c
    code=$?
    [ "$code" -ne 0 ] || fail "$where nimbolux /c succeeded without a display"
    grep -q 'display' "$work/err" || fail "$where nimbolux /c did not say why: $(cat "$work/err")"
done
# A full standard output is a failure, not a silent success.
if [ -w /dev/full ]; then
    env -u DISPLAY "$nimbolux" --help >/dev/full 2>/dev/null && fail "nimbolux --help >/dev/full: status 0"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
