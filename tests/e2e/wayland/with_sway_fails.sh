#!/usr/bin/env bash
# with-sway.sh when the compositor cannot start: a failure that prints the compositor's own
# words, never a silent pass or skip, and the command is not run.
#     with_sway_fails.sh WITH_SWAY
set -uo pipefail
with_sway=$1

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
chmod 755 "$fake"
cat >"$fake/sway" <<'SH'
#!/bin/sh
echo "00:00:00.001 [ERROR] [backend/backend.c:42] Failed to open any backend (a test's sway)" >&2
exit 1
SH
chmod 755 "$fake/sway"

status=0
PATH="$fake:$PATH" bash "$with_sway" touch "$fake/ran" 2>"$fake/stderr" || status=$?
cat "$fake/stderr"
[ "$status" -ne 0 ] || { echo "FAIL: with-sway.sh succeeded without a compositor" >&2; exit 1; }
[ "$status" -ne 77 ] || { echo "FAIL: with-sway.sh skipped without a compositor" >&2; exit 1; }
[ ! -e "$fake/ran" ] || { echo "FAIL: the command ran without a compositor" >&2; exit 1; }
grep -q "sway did not start" "$fake/stderr" || { echo "FAIL: no reason given" >&2; exit 1; }
grep -q "Failed to open any backend (a test's sway)" "$fake/stderr" ||
    { echo "FAIL: the compositor's log is not shown" >&2; exit 1; }
echo "PASS (compositor-fails)"
