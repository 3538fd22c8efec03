#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian would: lintian, the
# desktop entry and the metadata, the file modes, stripping, an install into a
# scratch root (never the real system) that runs, shows its manual page and
# is removed without a trace, and a second build from a copy of the source
# elsewhere that gives the same bytes.
# Usage: package_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
# dpkg runs ldconfig and start-stop-daemon, which an ordinary user's PATH lacks.
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$source_dir/tests/command/named_docs.sh"

"$source_dir/packaging/build-package" "$work/build" 2 >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; echo "FAIL: the package does not build"; exit 1; }
deb=$(ls "$work"/build/arenatown_*.deb)
# Debian's flags alone, and not one compiler or linker warning with them.
grep -E ':[0-9]+:[0-9]+: warning: |ld[.a-z]*: warning: ' "$work/build.log" && fail "the package build warns"
grep -q 'CMAKE_BUILD_TYPE:STRING=None$' "$work/build/CMakeCache.txt" || fail "the package build adds a build type's flags"

lintian --pedantic --display-info --show-overrides --allow-root "$deb" >"$work/lintian.log" 2>&1
# No tag at all, of any level, but the overrides ("O:") and their notes ("N:").
grep -E '^[A-MP-Z]: ' "$work/lintian.log" && fail "lintian reports tags"
grep -q '^O: arenatown: ' "$work/lintian.log" || fail "lintian did not read the package's overrides"

# Every directory, the binary and the server's programs 0755, every other
# file 0644, all root's.
dpkg-deb -c "$deb" | awk '
    function program(path) { return path == "./usr/games/arenatown" || path ~ /^\.\/usr\/lib\/arenatown\/server\/(login|authorized-keys|sshd-config|setup)$/ }
    $2 != "root/root" { print "owner " $2 ": " $6; bad = 1 }
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode " $1 ": " $6; bad = 1 }
    $1 ~ /^-/ && program($6) && $1 != "-rwxr-xr-x" { print "mode " $1 ": " $6; bad = 1 }
    $1 ~ /^-/ && !program($6) && $1 != "-rw-r--r--" { print "mode " $1 ": " $6; bad = 1 }
    END { exit bad }' || fail "file owners or modes"
dpkg-deb -f "$deb" Section Priority | tr '\n' ' ' | grep -q '^Section: games Priority: optional $' || fail "section or priority"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "dependencies were not computed from the binary"

# The same source elsewhere, built in another folder at another time, under
# another umask, time zone and locale: the same package, byte for byte.
cp "$deb" "$work/first.deb"
copy="$work/elsewhere/source-copy"
rm -rf "$work/elsewhere" && mkdir -p "$copy"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./*.deb' -cf - . |
    tar -C "$copy" -xf -
(umask 077 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 "$copy/packaging/build-package" "$work/elsewhere/another-build" 2 \
    >"$work/elsewhere.log" 2>&1) || { tail -n 30 "$work/elsewhere.log"; fail "the second package does not build"; }
cmp "$work/first.deb" "$work"/elsewhere/another-build/arenatown_*.deb ||
    fail "two builds in different folders differ (diffoscope shows how)"

# The package step strips (symbols and the compilers' notes), and keeps them
# under DEB_BUILD_OPTIONS=nostrip; packing again needs no new build.
unpacked="$work/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
sections=$(readelf -S "$unpacked/usr/games/arenatown")
grep -q -e '\.symtab' -e '\.comment' <<<"$sections" && fail "the packaged binary is not stripped"
(cd "$work/build" && DEB_BUILD_OPTIONS="parallel=2 nostrip" cpack -G DEB >"$work/nostrip.log" 2>&1) ||
    { cat "$work/nostrip.log"; fail "cpack with nostrip"; }
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
readelf -S "$unpacked/usr/games/arenatown" | grep -q '\.symtab' || fail "nostrip: the packaged binary lost its symbols"

root="$work/root"
rm -rf "$root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The scratch root has no C library to depend on, so dependencies are not checked there.
dpkg=(dpkg --root="$root" --log="$work/dpkg.log" --force-depends --force-script-chrootless)
[ "$(id -u)" -eq 0 ] || dpkg=(fakeroot "${dpkg[@]}" --force-not-root)
"${dpkg[@]}" -i "$deb" >"$work/dpkg-install.log" 2>&1 || { cat "$work/dpkg-install.log"; fail "dpkg -i"; }

"$root/usr/games/arenatown" --version | head -n 1 | grep -q '^arenatown [0-9]' || fail "arenatown --version from usr/games"
check_named_docs package "$root/usr" "$root/usr/games/arenatown"
page=$(man -M "$root/usr/share/man" -w 6 arenatown 2>/dev/null)
[ "$page" = "$root/usr/share/man/man6/arenatown.6.gz" ] || fail "man 6 arenatown finds '$page'"
MANWIDTH=80 man -M "$root/usr/share/man" -P cat 6 arenatown 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "man 6 arenatown does not show the page"
desktop-file-validate "$root/usr/share/applications/arenatown.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.xml >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }

"${dpkg[@]}" -r arenatown >"$work/dpkg-remove.log" 2>&1 || { cat "$work/dpkg-remove.log"; fail "dpkg -r"; }
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
[ -z "$left" ] || fail "left after dpkg -r: $left"

[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit "$failures"
