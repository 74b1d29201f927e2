#!/usr/bin/env bash
# Runs a command on a private headless sway: no GPU, no input devices, the pixman renderer, a
# config of ours (every output's background a solid #FF00FF, a colour no fractal pixel can have,
# so a screenshot shows any part of an output the saver leaves uncovered). Waits until sway
# answers swaymsg, runs the command with WAYLAND_DISPLAY and SWAYSOCK set and no DISPLAY, stops
# the command and sway and exits with the command's status. SIGINT and SIGTERM stop both.
#
# Run as root, sway and the command run as user nobody (65534) with a private XDG_RUNTIME_DIR of
# mode 0700 and a private home: a compositor is no program to run as root, and a saver never
# runs as one; what the command names that nobody cannot read (a checkout under /root) it gets
# as copies (user_copies.sh). Otherwise both run as the current user. The command finds sway's
# process id in SWAY_PID and its log in SWAY_LOG. A sway that cannot start is a failure, with
# its log.
# Usage: with-sway.sh [--output WIDTHxHEIGHT]... command [arguments...]
#     Each --output adds an output of that size to the right of the one before; by default one
#     output of 1024x768. The outputs are named HEADLESS-1, HEADLESS-2 and so on.
set -euo pipefail

outputs=()
while [ "${1:-}" = "--output" ]; do
    [[ ${2:-} =~ ^[0-9]+x[0-9]+$ ]] || {
        echo "$0: --output needs WIDTHxHEIGHT" >&2
        exit 2
    }
    outputs+=("$2")
    shift 2
done
[ ${#outputs[@]} -gt 0 ] || outputs=(1024x768)
if [ $# -eq 0 ]; then
    echo "usage: $0 [--output WIDTHxHEIGHT]... command [arguments...]" >&2
    exit 2
fi
for tool in sway swaymsg setpriv; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is not installed (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done

# Readable by the user the compositor runs as; the runtime directory is that user's alone.
workdir=$(mktemp -d /tmp/with-sway.XXXXXX)
chmod 755 "$workdir"
mkdir -m 700 "$workdir/run" "$workdir/home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown 65534:65534 "$workdir/run" "$workdir/home"
fi

sway_pid=""
command_pid=""
stop() {
    local pid
    for pid in "$command_pid" "$sway_pid"; do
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

# Everything the command names must be there for the user who runs it. A checkout that user
# cannot read (a clone under /root of mode 700) gets the command copies of what it names, with
# what they find relative to themselves, and the sanitizers' suppression files; the command
# then runs in the work folder, as its own folder may be out of the user's reach.
command_folder=$PWD
if [ ${#as_user[@]} -gt 0 ]; then
    source "$(dirname "$0")/../user_copies.sh"
    command=()
    for argument in "$@"; do
        if [[ $argument == */* ]] && [ -e "$argument" ]; then
            argument=$(usable_copy "$workdir/copies" "$(realpath "$argument")")
        fi
        command+=("$argument")
    done
    set -- "${command[@]}"
    usable_sanitizer_options "$workdir/copies"
    for argument in "$@"; do
        [[ $argument == */* ]] && [ -e "$argument" ] || continue
        user_can_use "$argument" || {
            echo "$0: user nobody cannot use $argument, nor a copy of it" >&2
            exit 1
        }
    done
    command_folder=$workdir
fi

{
    echo "xwayland disable"
    echo "focus_follows_mouse no"
    echo "output * bg #FF00FF solid_color"
    x=0
    for index in "${!outputs[@]}"; do
        echo "output HEADLESS-$((index + 1)) resolution ${outputs[index]} position $x 0 scale 1"
        x=$((x + ${outputs[index]%x*}))
    done
} >"$workdir/config"
chmod 644 "$workdir/config"

# Only what sway needs from our environment; HOME keeps it from reading a config of the user's.
as_session=("${as_user[@]}" env -i PATH="$PATH" HOME="$workdir/home"
    XDG_RUNTIME_DIR="$workdir/run" LANG=C.UTF-8)
(cd "$workdir" && exec "${as_session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=${#outputs[@]} sway --config "$workdir/config" \
    >"$workdir/sway.log" 2>&1) &
sway_pid=$!

sway_failed() {
    echo "sway did not start: $1; its log:" >&2
    cat "$workdir/sway.log" >&2
    exit 1
}
# sway makes its sockets in the runtime directory; it is ready once it answers on the IPC one.
ready=""
for _ in $(seq 400); do
    kill -0 "$sway_pid" 2>/dev/null || sway_failed "it ended"
    socket=$(find "$workdir/run" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    display=$(find "$workdir/run" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' |
        head -n 1)
    if [ -n "$socket" ] && [ -n "$display" ] &&
        "${as_session[@]}" SWAYSOCK="$socket" swaymsg -t get_version >/dev/null 2>&1; then
        ready=1
        break
    fi
    sleep 0.05
done
[ -n "$ready" ] || sway_failed "it did not answer swaymsg within 20 s"

# The command runs in the background, so that a signal to this script is handled at once; it
# reads no terminal input.
home=$HOME
state=${XDG_STATE_HOME:-}
if [ ${#as_user[@]} -gt 0 ]; then
    home=$workdir/home
    state=$workdir/home/.local/state
fi
(cd "$command_folder" && exec "${as_user[@]}" env -u DISPLAY -u XSCREENSAVER_WINDOW \
    -u WAYLAND_SOCKET HOME="$home" ${state:+XDG_STATE_HOME="$state"} \
    XDG_RUNTIME_DIR="$workdir/run" WAYLAND_DISPLAY="$display" SWAYSOCK="$socket" \
    SWAY_PID="$sway_pid" SWAY_LOG="$workdir/sway.log" "$@" </dev/null) &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
exit "$status"
