#!/usr/bin/env bash
# The headless saver's snapshot goes where NIMBOLUX_SNAPSHOT points: through a symbolic link to
# its target (the link stays), and into a device as it stands; a snapshot that cannot be written
# (a full disk) is reported with the file's name and makes the exit status non-zero.
#     snapshot_targets.sh NIMBOLUX
set -uo pipefail
nimbolux=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL (snapshot targets): $*" >&2
    exit 1
}

# Runs the saver for a moment with the snapshot at $1; sets code and leaves stderr in $work/err.
run_saver() {
    env -u DISPLAY NIMBOLUX_BACKEND=headless NIMBOLUX_SCREEN=64x48x32 NIMBOLUX_WINDIR="$work" \
        NIMBOLUX_SEED=3 NIMBOLUX_SNAPSHOT="$1" "$nimbolux" /s 2>"$work/err" &
    local pid=$!
    sleep 1
    kill -TERM "$pid"
    wait "$pid"
    code=$?
}

ln -s picture.png "$work/link.png"
run_saver "$work/link.png"
[ "$code" -eq 0 ] || fail "through a link: exit code $code: $(cat "$work/err")"
[ -L "$work/link.png" ] || fail "the link was replaced"
[ "$(head -c 4 "$work/picture.png" | tail -c 3)" = PNG ] || fail "the link's target holds no PNG"

ln -s /dev/full "$work/full.png"
run_saver "$work/full.png"
[ "$code" -ne 0 ] || fail "a snapshot on a full disk exited with 0"
grep -q "$work/full.png: No space left on device" "$work/err" ||
    fail "no message naming the file and the full disk: $(cat "$work/err")"
[ -L "$work/full.png" ] && [ -c /dev/full ] || fail "the link or the device was replaced"
echo "PASS (snapshot targets)"
