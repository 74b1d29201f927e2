#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: every file of the installation is there, the man
# pages format without a warning, the desktop entry and the hack description are valid, and the
# installed program runs from the moved prefix.
#     install_tree.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
    cat "$prefix.log" >&2
    rm -f "$prefix.log"
    echo "FAIL: cmake --install" >&2
    exit 1
}
rm -f "$prefix.log"

expected=(
    bin/nimbolux
    bin/nimbolux-ifs
    share/man/man1/nimbolux.1.gz
    share/man/man1/nimbolux-ifs.1.gz
    share/doc/nimbolux/copyright
    share/doc/nimbolux/changelog.gz
    share/applications/nimbolux.desktop
    share/xscreensaver/config/nimbolux.xml
)
# What the source holds beyond that: the help file and the icons, each size in its folder.
for help in "$source/config/NIMBOLUX.HLP" "$source/docs/NIMBOLUX.HLP"; do
    if [ -f "$help" ]; then
        expected+=(share/nimbolux/NIMBOLUX.HLP)
        break
    fi
done
for icon in "$source"/config/icon*.png "$source"/config/nimbolux*.png; do
    [ -f "$icon" ] || continue
    # Width and height of the PNG's header chunk, bytes 16 to 23, big-endian.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
    size=${width}x$height
    expected+=("share/icons/hicolor/$size/apps/nimbolux.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for program in nimbolux nimbolux-ifs; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings $(basename "$page"): $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "SYNOPSIS" ||
        fail "$(basename "$page") does not format"
done
zgrep -q 'XSCREENSAVER_WINDOW' "$prefix/share/man/man1/nimbolux.1.gz" ||
    fail "the man page does not describe hack mode"
page_text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/nimbolux.1.gz" 2>/dev/null)
grep -q '"Nimbolux" *nimbolux -s' <<<"$page_text" || fail "the man page does not give the programs line"
# The rule's formula reads the same in a UTF-8 and in an ASCII locale: no glyph that the one
# shows and the other replaces.
for locale in C.UTF-8 C; do
    page_text=$(LC_ALL=$locale MANWIDTH=80 man -l "$prefix/share/man/man1/nimbolux-ifs.1.gz" 2>/dev/null)
    grep -qF "x' = a X + b Y + c and y' = d X + e Y + f" <<<"$page_text" ||
        fail "nimbolux-ifs(1) in $locale does not show the rule's formula plainly"
done

desktop="$prefix/share/applications/nimbolux.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=nimbolux /c' "$desktop" || fail "the desktop entry does not open the settings"
grep -q '^Categories=.*Settings;' "$desktop" || fail "the desktop entry is not in Settings"

hack="$prefix/share/xscreensaver/config/nimbolux.xml"
grep -q '<screensaver name="nimbolux"' "$hack" || fail "the hack description names no nimbolux"
grep -q '<command arg="-s"/>' "$hack" || fail "the hack description does not run the saver"
if command -v xmllint >/dev/null; then
    xmllint --noout "$hack" || fail "the hack description is not well-formed XML"
fi

# The moved installation runs: the tool draws a picture with no display.
"$prefix/bin/nimbolux-ifs" render --random --seed 3 --size 64x48 --points 1000 \
    -o "$prefix/check.png" >/dev/null 2>&1 || fail "the installed nimbolux-ifs does not render"
[ -s "$prefix/check.png" ] || fail "the installed nimbolux-ifs wrote no picture"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#expected[@]} files installed and checked"
