#!/usr/bin/env bash
# The web page's download size: the program (wasm and script) and the page,
# each gzipped at the highest level, without the font and the asciicast
# maker, which the page asks for only later. Usage: web_size.sh SITE_DIR
set -euo pipefail
site=${1:?usage: web_size.sh SITE_DIR}
gzipped() { gzip -9 -c "$@" | wc -c; }
wasm=$(gzipped "$site/arenatown.wasm")
script=$(gzipped "$site/arenatown.js")
page=0
for file in "$site"/*.html "$site"/*.js "$site"/*.webmanifest; do
  case $file in
  "$site/arenatown.js" | "$site/arenatown-cast.js") ;;
  *) page=$((page + $(gzipped "$file"))) ;;
  esac
done
total=$((wasm + script + page))
cast=$(($(gzipped "$site/arenatown-cast.wasm") + $(gzipped "$site/arenatown-cast.js")))
printf 'web size, gzipped: wasm %d B, script %d B, page %d B, total %d B (%.1f KB; font %d B, asciicast maker %d B more)\n' \
  "$wasm" "$script" "$page" "$total" "$(awk "BEGIN { print $total / 1024 }")" "$(gzipped "$site/Px_IBM_VGA9.woff2")" "$cast"
