#!/usr/bin/env bash
# `cmake --install` with DESTDIR and a prefix: Debian's layout for games, a
# stripped binary that runs, and a desktop entry and metadata that validate.
# Usage: install_test.sh BUILD_DIR [CMAKE]
set -u
build_dir=$1
cmake=${2:-cmake}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$scratch/stage" "$cmake" --install "$build_dir" --prefix /opt/arena >"$scratch/log" 2>&1 ||
    { cat "$scratch/log"; fail "cmake --install failed"; exit 1; }
prefix="$scratch/stage/opt/arena"
binary="$prefix/games/arenatown"
desktop="$prefix/share/applications/arenatown.desktop"
for file in "$binary" "$prefix/share/man/man6/arenatown.6.gz" "$desktop" \
    "$prefix/share/metainfo/org.arenatown.arenatown.metainfo.xml"; do
    [ -f "$file" ] || fail "not installed: ${file#"$scratch/stage"}"
done
[ "$(find "$scratch/stage" -path "$prefix" -prune -o -type f -print)" = "" ] || fail "files outside the prefix"

[ -x "$binary" ] && "$binary" --version | head -n 1 | grep -q '^arenatown [0-9]' || fail "installed binary does not answer --version"
readelf -S "$binary" | grep -q -e '\.symtab' -e '\.debug' && fail "installed binary is not stripped"
gzip -dc "$prefix/share/man/man6/arenatown.6.gz" | grep -q '^\.SH NAME' || fail "manual page is not a gzipped page"

grep -qx 'Terminal=true' "$desktop" || fail "desktop entry does not ask for a terminal"
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.xml >"$scratch/as" 2>&1 ||
        fail "appstreamcli validate: $(cat "$scratch/as")"
fi

[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit "$failures"
