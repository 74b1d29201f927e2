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
for file in ./usr/bin/nimbolux ./usr/bin/nimbolux-ifs ./usr/share/man/man1/nimbolux.1 \
    ./usr/share/applications/nimbolux.desktop ./usr/share/xscreensaver/config/nimbolux.xml; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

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
