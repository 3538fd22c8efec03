#!/usr/bin/env bash
# The manual page formats without a single warning, and man shows every section.
# Usage: manual_page_test.sh PAGE SOURCE_DIR INSTALLED_PAGE_GZ CHANGELOG
set -u
page=$1
source_dir=$2
installed_gz=$3
changelog=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The page installed is the page written, so the lint below holds for both.
gzip -dc "$installed_gz" | cmp -s - "$page" || fail "the installed page differs from $page"
# Named as a page of section 6, which mandoc checks the page's section against.
installed_dir=$(mktemp -d)
trap 'rm -rf "$installed_dir"' EXIT
installed=$installed_dir/arenatown.6
gzip -dc "$installed_gz" >"$installed"
for checked in "$page" "$installed"; do
    warnings=$(mandoc -Tlint -W all "$checked" 2>&1)
    [ -z "$warnings" ] || fail "mandoc -Tlint on $checked: $warnings"
done

# The page's date is the release's: the newest changelog entry's.
trailer=$(grep -m 1 '^ -- .*>  ' "$changelog" | sed 's/^ -- .*>  //')
released=$(date -u -d "$trailer" +%Y-%m-%d) || fail "no date in the changelog's trailer: '$trailer'"
dated=$(sed -n '1s/^\.TH ARENATOWN 6 \([^ ]*\) .*/\1/p' "$page")
[ "$dated" = "$released" ] || fail "the page is dated '$dated', the changelog's newest entry $released"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"

# man's own check, as lintian runs it.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

shown=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS TERMINAL ENVIRONMENT "EXIT STATUS" FILES EXAMPLES SERVER BUGS; do
    grep -q "^$section\$" <<<"$shown" || fail "no section $section"
done
for option in --plain --json --no-colors --seed --record --overwrite --replay --speed --asciicast --resume --watch --help --version; do
    grep -q -- "^ *$option" <<<"$shown" || fail "option $option is not described"
done
for status in 0 1 2 3 129; do
    grep -q "^ *$status  " <<<"$shown" || fail "exit status $status is not described"
done

# Every variable the program reads is in ENVIRONMENT: the source's getenv
# calls are the list (the web page reads none).
environment=$(sed -n '/^ENVIRONMENT$/,/^EXIT STATUS$/p' <<<"$shown")
for variable in $(grep -rhoE 'getenv\("[A-Z_]+"\)' "$source_dir/src" --exclude-dir=web | sort -u | cut -d'"' -f2); do
    grep -qE "^ {7}(.*, )?$variable(,| |\$)" <<<"$environment" || fail "ENVIRONMENT does not describe $variable"
done
# The terminal database's own variable, read by the library.
grep -qE '^ {7}TERMINFO(,|$)' <<<"$environment" || fail "ENVIRONMENT does not describe TERMINFO"

# SYNOPSIS spells each option with its value as OPTIONS does.
synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$shown")
for spelled in $(grep -oE -- '--[a-z][a-z-]*(=[A-Z]+)?' <<<"$synopsis" | sort -u); do
    grep -qE -- "^ {7}$spelled( |\$)" <<<"$shown" || fail "SYNOPSIS spells $spelled, OPTIONS does not"
done

[ "$failures" -eq 0 ] && echo "manual page: all checks passed"
exit "$failures"
