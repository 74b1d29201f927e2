#!/usr/bin/env bash
# End to end with the real X screen-saver daemon (xscreensaver), under with-xvfb.sh:
#     daemon_e2e.sh NIMBOLUX HACK_HOST
# The daemon's programs list names `nimbolux /s` (found on PATH); activated with its command
# tool, the daemon runs the saver, which draws inside the daemon's window (a child window of
# ours there, no full-screen window of its own); deactivated, the daemon ends it.
# The daemon refuses to run hacks as root: as root the test runs it as "nobody" (setpriv) with a
# home of its own, and a copy of the saver where nobody cannot reach it; without xscreensaver or
# a way to drop root it is skipped (77).
set -uo pipefail
nimbolux=$1
host_tool=$2

skip() {
    echo "SKIP: $*" >&2
    exit 77
}
command -v xscreensaver >/dev/null && command -v xscreensaver-command >/dev/null ||
    skip "xscreensaver is not installed"

work=$(mktemp -d)
daemon_pid=""
cleanup() {
    [ -n "$daemon_pid" ] && kill -TERM "$daemon_pid" 2>/dev/null && wait "$daemon_pid"
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir -p "$work/home" "$work/bin"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || skip "running as root without setpriv to run the daemon as nobody"
    id nobody >/dev/null 2>&1 || skip "running as root and there is no user nobody"
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
# A checkout out of nobody's reach (a clone under /root of mode 700): the daemon runs a copy of
# the saver, with its data, and the sanitizers read copies of their suppression files.
source "$(dirname "$0")/user_copies.sh"
nimbolux=$(usable_copy "$work/copies" "$(realpath "$nimbolux")")
usable_sanitizer_options "$work/copies"
user_can_use "$nimbolux" || {
    echo "FAIL: nobody cannot run $nimbolux, nor a copy of it" >&2
    exit 1
}

# The programs list names the saver as a user writes it: found on PATH.
ln -s "$(realpath "$nimbolux")" "$work/bin/nimbolux"
cat >"$work/home/.xscreensaver" <<'RC'
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
mode:		one
selected:	0
programs:	nimbolux /s \n
RC
# Short fractals, so the saver's window fills soon.
cat >"$work/home/control.ini" <<'INI'
[Screen Saver.Nimbolux]
Solid.MinTime=0
Solid.MinPoints=30000
Solid.Count=1000 1000
Solid.Centre=0
Shade.Enabled=0
INI
[ "$(id -u)" -eq 0 ] && chown -R nobody "$work/home"

as_daemon_user() {
    "${as_user[@]}" env HOME="$work/home" PATH="$work/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" \
        NIMBOLUX_BACKEND=x11 NIMBOLUX_WINDIR="$work/home" NIMBOLUX_SEED=3 "$@"
}

source "$(dirname "$0")/saver_process.sh"
fail() {
    echo "FAIL: $*" >&2
    echo "the daemon's log:" >&2
    tail -n 30 "$work/daemon.log" >&2
    exit 1
}
wait_until() { wait_within "$1" 20000 "${@:2}"; }
# The saver our daemon started (through its graphics helper, perhaps a shell too).
descends_from_daemon() {
    local at=$1 step
    for step in 1 2 3 4; do
        at=$(awk '{print $4}' "/proc/$at/stat" 2>/dev/null) || return 1
        [ "$at" = "$daemon_pid" ] && return 0
    done
    return 1
}
saver_pid() {
    local candidate
    for candidate in $(pgrep -x nimbolux); do
        descends_from_daemon "$candidate" && echo "$candidate" && return 0
    done
    return 1
}
saver_started() { pid=$(saver_pid); }
saver_gone() { ! kill -0 "$pid" 2>/dev/null; }
lit_above() { [ "$("$host_tool" lit "$1")" -gt "$2" ]; }

# In a folder the daemon's user can reach, for the daemon and the saver it starts.
cd "$work" || fail "no work folder"
as_daemon_user xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
daemon_pid=$!
wait_until "the daemon" as_daemon_user xscreensaver-command -time >/dev/null 2>&1

as_daemon_user xscreensaver-command -activate >/dev/null || fail "the daemon refused to activate"
wait_until "the daemon to start the saver" saver_started
host=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[ -n "$host" ] || fail "the saver was started without XSCREENSAVER_WINDOW"
echo "saver $pid runs on the daemon's window $host"
child() { ours=$("$host_tool" child "$host"); }
wait_until "the saver's window inside the daemon's" child
wait_until "fractal pixels in the saver's window inside the daemon's" lit_above "$ours" 1000

as_daemon_user xscreensaver-command -deactivate >/dev/null || fail "the daemon refused to deactivate"
deactivated=$(now_ms)
wait_until "the saver to end on deactivation" saver_gone
echo "saver ended $(($(now_ms) - deactivated)) ms after -deactivate"
echo "PASS"
