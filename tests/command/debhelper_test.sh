#!/usr/bin/env bash
# The debhelper recipe of packaging/README.md builds: a scratch copy of the
# tree gets a minimal debian/ with that debian/rules, dpkg-buildpackage
# builds it (tests off, for time) without a compiler warning, and the package
# is checked: lintian, the C++ runtime shared as the recipe asks, and a
# debug-symbol package, which only a binary installed unstripped gives.
# Usage: debhelper_test.sh SOURCE_DIR WORK_DIR CHANGELOG
set -u
source_dir=$1
work=$2
changelog=$3
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work/arenatown"
tree="$work/arenatown"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./*.deb' --exclude=./debian \
    -cf - . | tar -C "$tree" -xf -

mkdir -p "$tree/debian/source"
sed -n '/^```make$/,/^```$/p' "$source_dir/packaging/README.md" | sed '1d;$d' >"$tree/debian/rules"
grep -q 'dh \$@ --buildsystem=cmake' "$tree/debian/rules" || { echo "FAIL: no debian/rules in packaging/README.md"; exit 1; }
chmod +x "$tree/debian/rules"
echo '3.0 (native)' >"$tree/debian/source/format"
cp "$changelog" "$tree/debian/changelog"
cp "$source_dir/packaging/copyright" "$tree/debian/copyright"
cat >"$tree/debian/control" <<'CONTROL'
Source: arenatown
Section: games
Priority: optional
Maintainer: arenatown developers <arenatown@example.org>
Build-Depends: debhelper-compat (= 13), cmake, pkg-config, libncurses-dev
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: arenatown
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: text adventure of a town, its blood bank and its arena
 A small single-player text adventure for the terminal, played on a screen
 of 80 columns by 25 rows entirely from the keyboard: buy arms in a town,
 sell blood for gold, heal at the hospital and fight in the arena.
CONTROL

(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=2" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
    { tail -n 40 "$work/build.log"; echo "FAIL: dpkg-buildpackage with packaging/README.md's debian/rules"; exit 1; }
deb=$(ls "$work"/arenatown_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no package built"; exit 1; }
grep -E ':[0-9]+:[0-9]+: warning: |ld[.a-z]*: warning: ' "$work/build.log" && fail "the build warns"
ls "$work"/arenatown-dbgsym_*.*deb >/dev/null 2>&1 || fail "no debug-symbol package: was the binary stripped on install?"

unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
needed=$(readelf -dW "$unpacked/usr/games/arenatown" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -qx 'libstdc++.so.6' <<<"$needed" || fail "the C++ runtime is not shared; the binary loads: $(echo $needed)"
grep -qx 'Exec=/usr/games/arenatown' "$unpacked/usr/share/applications/arenatown.desktop" || fail "desktop entry"

lintian --pedantic --display-info --show-overrides --allow-root "$deb" >"$work/lintian.log" 2>&1
grep -E '^[A-MP-Z]: ' "$work/lintian.log" && fail "lintian reports tags"

[ "$failures" -eq 0 ] && echo "debhelper recipe: all checks passed"
exit "$failures"
