#!/usr/bin/env bash
# The icon's PNGs in the tree are what packaging/make-icons makes from the SVG
# now: a changed drawing whose PNGs were not made again fails here.
# Usage: icons_test.sh SOURCE_DIR
set -u
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$source_dir/packaging/make-icons" "$scratch" || { echo "FAIL: packaging/make-icons"; exit 1; }
failures=0
for made in "$scratch"/*/arenatown.png; do
    size=$(basename "$(dirname "$made")")
    cmp -s "$made" "$source_dir/packaging/icons/$size/arenatown.png" ||
        { echo "FAIL: packaging/icons/$size/arenatown.png is not the SVG's rendering: run packaging/make-icons"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "icons: all checks passed"
exit "$failures"
