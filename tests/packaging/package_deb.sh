#!/usr/bin/env bash
# `cpack -G DEB`: the package holds the installation under /usr, its dependencies were worked
# out by dpkg-shlibdeps (the libraries the programs link against, with versions), and it
# installs, runs and removes cleanly with dpkg when the test runs as root.
#     package_deb.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/nimbolux_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no nimbolux_*.deb was made"
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libx11-6 libxext6 libpng16-16 libstdc++6 fonts-dejavu-core; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done
grep -q 'libc6 (>=' <<<"$depends" || fail "Depends has no versions: not from dpkg-shlibdeps"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/nimbolux ./usr/bin/nimbolux-ifs ./usr/share/man/man1/nimbolux.1.gz \
    ./usr/share/doc/nimbolux/copyright ./usr/share/doc/nimbolux/changelog.gz \
    ./usr/share/applications/nimbolux.desktop ./usr/share/xscreensaver/config/nimbolux.xml; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

# The dependencies resolve against Debian's archive as this machine's apt knows it, from a
# system with nothing installed: apt plans that installation without doing it.
if compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then
    : >"$work/nothing-installed"
    apt-get -s -o Dir::State::status="$work/nothing-installed" install "$deb" >"$work/plan" 2>&1 ||
        { cat "$work/plan" >&2; fail "apt cannot resolve the package's dependencies"; }
    grep -q '^Inst nimbolux ' "$work/plan" || fail "apt's plan does not install nimbolux"
    echo "apt resolves it on an empty system: $(grep -c '^Inst ' "$work/plan") packages"
else
    echo "apt has no package lists here: the resolution of the dependencies is not checked"
fi

# As root with mount namespaces: `apt-get install ./nimbolux_*.deb` in a copy-on-write copy of
# this system (an overlay over /, changed only in the copy), then the programs and the man page
# run there, and `apt-get remove --purge` leaves none of the package's files.
apt_in_overlay() {
    local overlay=$work/overlay
    mkdir -p "$overlay/upper" "$overlay/work" "$overlay/root"
    cp "$deb" "$overlay/upper.deb"
    unshare --mount --fork bash -s "$overlay" "$(basename "$deb")" <<'INSIDE'
set -eu
overlay=$1
root=$overlay/root
mount -t overlay overlay -o "lowerdir=/,upperdir=$overlay/upper,workdir=$overlay/work" "$root"
mount --rbind /dev "$root/dev"
mount -t proc proc "$root/proc"
mkdir -p "$root/tmp/package"
cp "$overlay/upper.deb" "$root/tmp/package/$2"
chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -s "/tmp/package/$2" <<'CHROOT'
set -eu
apt-get install -y -q "$1" >/tmp/package/install.log 2>&1 ||
    { cat /tmp/package/install.log; echo "apt-get install failed"; exit 1; }
dpkg -L nimbolux >/tmp/package/listed
nimbolux-ifs render --random --seed 2 --size 32x32 --points 500 -o /tmp/package/p.png >/dev/null
MANWIDTH=80 man nimbolux 2>/dev/null | grep -q "XSCREENSAVER_WINDOW"
apt-get remove --purge -y -q nimbolux >/tmp/package/remove.log 2>&1 ||
    { cat /tmp/package/remove.log; echo "apt-get remove failed"; exit 1; }
while read -r path; do
    if [ -f "$path" ]; then echo "left after removal: $path"; exit 1; fi
done </tmp/package/listed
CHROOT
INSIDE
}
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
    apt_in_overlay || fail "apt-get install/remove in an overlay of this system"
    echo "apt-get installed it in an overlay of this system, it ran, and it was removed"
else
    echo "not root or no mount namespaces: apt-get install is not tried"
fi

# dpkg installs it into a root of its own and removes it again: every file of the package
# arrives, the programs run from there, and the removal leaves nothing but dpkg's records.
# (The dependencies are not in that root's empty database, so they are not checked there.)
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless "$@"; }
dpkg_root -i "$deb" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "dpkg -i"; }
dpkg_root -L nimbolux >"$work/listed"
while read -r path; do
    [ -e "$root$path" ] || fail "$path is listed but not installed"
done <"$work/listed"
LD_LIBRARY_PATH= "$root/usr/bin/nimbolux-ifs" render --random --seed 2 --size 32x32 --points 500 \
    -o "$work/p.png" >/dev/null 2>&1 || fail "the installed nimbolux-ifs does not run"
dpkg_root -r nimbolux >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "dpkg -r"; }
left=$(cd "$root" && find . -mindepth 1 \( -path ./var/lib/dpkg -prune \) -o -type f -print)
[ -z "$left" ] || fail "left after removal: $left"
echo "PASS (built, installed into a root of its own, ran and removed)"
