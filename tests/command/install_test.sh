#!/usr/bin/env bash
# `cmake --install` as `make install` runs it: Debian's layout for games under
# a system prefix, bin/ under the user's home, the binary as built (stripping
# is the package's step), and a desktop entry and metadata that validate and
# name the binary installed, the documents it names, and `make uninstall`.
# Usage: install_test.sh BUILD_DIR CMAKE SOURCE_DIR
set -u
build_dir=$1
cmake=$2
source_dir=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$source_dir/tests/command/named_docs.sh"

# check NAME ROOT PREFIX BIN_DIR: what an install into ROOT (DESTDIR, or
# nothing) at PREFIX must hold, the binary in PREFIX/BIN_DIR.
check() {
    local name=$1 root=$2 prefix=$3 bin_dir=$4
    local installed="$root$prefix"
    local binary="$installed/$bin_dir/arenatown"
    local desktop="$installed/share/applications/arenatown.desktop"
    for file in "$binary" "$installed/share/man/man6/arenatown.6.gz" "$desktop" \
        "$installed/share/metainfo/org.arenatown.arenatown.metainfo.xml"; do
        [ -f "$file" ] || fail "$name: not installed: ${file#"$root"}"
    done
    [ "$(find "$scratch/$name" -path "$installed" -prune -o -type f -print)" = "" ] || fail "$name: files outside the prefix"
    cmp -s "$binary" "$build_dir/arenatown" || fail "$name: the installed binary is not the one built"
    "$binary" --version 2>/dev/null | head -n 1 | grep -q '^arenatown [0-9]' || fail "$name: installed binary does not answer --version"
    gzip -dc "$installed/share/man/man6/arenatown.6.gz" | grep -q '^\.SH NAME' || fail "$name: manual page is not a gzipped page"
    check_named_docs "$name" "$installed" "$binary"

    # The entry's command is the binary installed, by its path once installed.
    grep -qx "Exec=$prefix/$bin_dir/arenatown" "$desktop" || fail "$name: desktop entry runs $(grep '^Exec=' "$desktop")"
    grep -qx 'Terminal=true' "$desktop" || fail "$name: desktop entry does not ask for a terminal"
    if command -v desktop-file-validate >/dev/null; then
        out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "$name: desktop-file-validate: $out"
    fi
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net --pedantic "$installed"/share/metainfo/*.xml >"$scratch/as" 2>&1 ||
            fail "$name: appstreamcli validate: $(cat "$scratch/as")"
    fi
    # The entry's icon, in the hicolor theme at every size it is drawn at.
    local icon
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$installed/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$name: no scalable icon '$icon'"
    for size in 16 24 32 48 64 128 256; do
        file "$installed/share/icons/hicolor/${size}x${size}/apps/$icon.png" 2>/dev/null |
            grep -q "PNG image data, $size x $size," || fail "$name: no ${size}x${size} PNG icon '$icon'"
    done
    # No file may be writable by others than its owner, whatever the umask.
    local loose
    loose=$(find "$installed" -perm /022 -print)
    [ -z "$loose" ] || fail "$name: writable by group or others: $loose"
}

# A system prefix, staged with DESTDIR as a package build does.
(umask 002 && DESTDIR="$scratch/system" "$cmake" --install "$build_dir" --prefix /opt/arena >"$scratch/log" 2>&1) ||
    { cat "$scratch/log"; fail "cmake --install to /opt/arena failed"; }
check system "$scratch/system" /opt/arena games

# A prefix in the user's own home: the binary goes where that user's PATH looks.
home="$scratch/home/player"
mkdir -p "$home"
(HOME=$home && export HOME && "$cmake" --install "$build_dir" --prefix "$home/.local" >"$scratch/log" 2>&1) ||
    { cat "$scratch/log"; fail "cmake --install to ~/.local failed"; }
check home "" "$home/.local" bin
# A HOME given with a trailing slash is the same home.
(HOME=$home/ && export HOME && "$cmake" --install "$build_dir" --prefix "$home/.other" >"$scratch/log" 2>&1) ||
    { cat "$scratch/log"; fail "cmake --install with HOME ending in / failed"; }
[ -x "$home/.other/bin/arenatown" ] || fail "HOME ending in /: not in ~/.other/bin"

# `make install` and `make uninstall`: two installs under one prefix (bin/
# for a user whose home it is, games/ otherwise) and one under another, into
# a root that already holds a folder and a file of its own. Uninstalling a
# prefix takes away what both its installs put there and the folders they
# made, and leaves the other prefix, and what was there before, alone.
installs() { (CMAKE=$cmake "$source_dir/packaging/installs" "$@" >>"$scratch/log" 2>&1) || fail "installs $*"; }
tree() { (cd "$1" && find . | LC_ALL=C sort); }
root="$scratch/uninstall"
mkdir -p "$root/opt/arena/share/doc"
echo mine >"$root/opt/arena/share/doc/notes"
before=$(tree "$root")
export DESTDIR=$root
(HOME=/opt/arena && installs install "$build_dir" /opt/arena)
(HOME=/nowhere && installs install "$build_dir" /opt/arena)
[ -x "$root/opt/arena/bin/arenatown" ] && [ -x "$root/opt/arena/games/arenatown" ] || fail "uninstall: the two installs"
installs install "$build_dir" /opt/other
installs uninstall "$build_dir" /opt/arena
[ "$(tree "$root" | grep -v '^\./opt/other')" = "$(grep -v '^\./opt/other' <<<"$before")" ] ||
    fail "uninstall: /opt/arena differs from before: $(diff <(echo "$before") <(tree "$root") | grep -v other)"
[ -f "$root/opt/other/share/man/man6/arenatown.6.gz" ] || fail "uninstall: took another prefix's files"
installs uninstall "$build_dir" /opt/other
[ "$(tree "$root")" = "$before" ] || fail "uninstall: the root differs from before: $(diff <(echo "$before") <(tree "$root"))"
(CMAKE=$cmake "$source_dir/packaging/installs" uninstall "$build_dir" /opt/other >/dev/null 2>&1) &&
    fail "uninstall: a prefix with nothing installed is not said"
unset DESTDIR

[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit "$failures"
