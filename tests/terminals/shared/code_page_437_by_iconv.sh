#!/bin/sh
# Writes code_page_437_by_iconv.inc: each PC code 128 to 255 and the Unicode
# character the C library's CP437 converter gives for it.
cd "$(dirname "$0")"
{
    echo "// Made by code_page_437_by_iconv.sh with: iconv -f CP437 -t UTF-32BE"
    for code in $(seq 128 255); do
        printf "$(printf '\\%03o' "$code")" | iconv -f CP437 -t UTF-32BE | od -An -tx1 |
            tr -d ' \n' | sed "s/^/{0x$(printf %02X "$code"), 0x/; s/\$/},\n/"
    done
} >code_page_437_by_iconv.inc
