#!/usr/bin/env bash
# xscreensaver-settings reads the hack description without a warning: it is run on a private
# Xvfb, with Nimbolux chosen in a fresh ~/.xscreensaver, in a mount namespace where our
# description sits among the system's. A copy with the saver's switch written "/s" must warn,
# which shows the program did read the description. Needs root (for the namespace; the program
# itself then runs as nobody, since it refuses root); skipped otherwise.
#     hack_settings.sh SOURCE_DIR WITH_XVFB
set -uo pipefail
source=$1
with_xvfb=$2
command -v xscreensaver-settings >/dev/null || { echo "SKIP: no xscreensaver-settings"; exit 77; }
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
    echo "SKIP: not root or no mount namespaces"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# The warnings xscreensaver-settings gives for a description.
warnings_for() {
    local description=$1 run=$work/$2
    mkdir -p "$run/config" "$run/home"
    cp /usr/share/xscreensaver/config/*.xml "$run/config/"
    cp "$description" "$run/config/nimbolux.xml"
    command=$(sed -n 's|.*<command arg="\([^"]*\)"/>.*|\1|p' "$description")
    printf 'mode:\tone\nselected:\t0\nprograms:\t\\\n  "Nimbolux"  nimbolux %s  \\n\\\n' \
        "$command" >"$run/home/.xscreensaver"
    chmod -R a+rwX "$run"
    unshare --mount bash -s "$run" "$with_xvfb" <<'INSIDE'
run=$1
mount --bind "$run/config" /usr/share/xscreensaver/config
bash "$2" env HOME="$run/home" timeout 5 setpriv --reuid=65534 --regid=65534 --clear-groups \
    xscreensaver-settings >"$run/out" 2>&1
INSIDE
    grep 'nimbolux' "$run/out"
}

printf '%s\n' "$(sed 's|<command arg="[^"]*"/>|<command arg="/s"/>|' "$source/packaging/nimbolux.xml")" \
    >"$work/slash.xml"
[ -n "$(warnings_for "$work/slash.xml" slash)" ] ||
    { echo "FAIL: no warning for a \"/s\" switch: xscreensaver-settings did not read it"; exit 1; }
found=$(warnings_for "$source/packaging/nimbolux.xml" ours)
[ -z "$found" ] || { echo "FAIL: xscreensaver-settings warns: $found"; exit 1; }
echo "PASS: xscreensaver-settings reads the description without a warning"
