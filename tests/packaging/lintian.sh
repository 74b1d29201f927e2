#!/usr/bin/env bash
# `cpack -G DEB`, then lintian on the package: no error and no warning, but the maintainer's
# made-up mail host when the build was given no NIMBOLUX_MAINTAINER. The programs are
# position-independent, bound at start (bind-now) behind a read-only relocation table (RELRO)
# and use the fortified C library functions.
#     lintian.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh)"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/nimbolux_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no nimbolux_*.deb was made"

maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "Maintainer: $maintainer"
suppressed=()
if [[ $maintainer == *@localhost\> ]]; then
    suppressed=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog)
fi
# Root is fine here: lintian only reads the package.
lintian --fail-on error,warning "${suppressed[@]}" "$deb" >"$work/lintian" 2>&1
status=$?
grep -v 'running with root privileges' "$work/lintian"
[ "$status" -eq 0 ] || fail "lintian"

dpkg-deb -x "$deb" "$work/root"
for program in nimbolux nimbolux-ifs; do
    binary=$work/root/usr/bin/$program
    # Read whole (a grep -q ending the pipe early would fail it under pipefail).
    header=$(readelf -h "$binary") segments=$(readelf -lW "$binary")
    dynamic=$(readelf -d "$binary") symbols=$(readelf --dyn-syms -W "$binary")
    grep -q 'Type:.*DYN' <<<"$header" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO segment"
    grep -q BIND_NOW <<<"$dynamic" || fail "$program is not bound at start (bind-now)"
    grep -Eq '__[a-z]+_chk@' <<<"$symbols" || fail "$program uses no fortified function"
done
echo "PASS: lintian accepts $(basename "$deb"); the programs are hardened"
