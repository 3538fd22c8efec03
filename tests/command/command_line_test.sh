#!/usr/bin/env bash
# The real binary's command line: where each text goes and the exit statuses.
# Usage: command_line_test.sh BINARY SOURCE_DIR
set -u
binary=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME STATUS ARGS...: runs the binary with no terminal and checks the status.
run() {
    local name=$1 want=$2
    shift 2
    "$binary" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$name: status $got, expected $want"
}

run help 0 --help
grep -q '^Usage: arenatown \[OPTION\]\.\.\.$' "$scratch/out" || fail "help: no usage line on standard output"
[ -s "$scratch/err" ] && fail "help: wrote to standard error"

run version 0 --version --bogus
[ "$(head -n 1 "$scratch/out")" = "arenatown @PROJECT_VERSION@" ] || fail "version: first line is '$(head -n 1 "$scratch/out")'"

# The copyright holder and year are the licence's.
grep -qxF "$(grep -m 1 '^Copyright ' "$source_dir/LICENSE")" "$scratch/out" ||
    fail "version: no copyright line as in LICENSE: $(cat "$scratch/out")"
run help 0 --help
grep -q '^Report bugs .*README\.md' "$scratch/out" || fail "help: no line on where to report bugs"

# An answer that cannot be written is an error, said on standard error: a
# full device (the kernel's /dev/full) and a closed standard output.
for option in --help --version; do
    "$binary" "$option" </dev/null >/dev/full 2>"$scratch/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$option >/dev/full: status $status, expected 1"
    grep -qx 'arenatown: write error: No space left on device' "$scratch/err" ||
        fail "$option >/dev/full: standard error was: $(cat "$scratch/err")"
    "$binary" "$option" </dev/null >&- 2>"$scratch/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$option with standard output closed: status $status, expected 1"
    grep -qx 'arenatown: write error: Bad file descriptor' "$scratch/err" ||
        fail "$option with standard output closed: standard error was: $(cat "$scratch/err")"
done

run bad-option 2 --bogus
[ -s "$scratch/out" ] && fail "bad-option: wrote to standard output"
printf "%s\n" "arenatown: unknown option '--bogus'" "Try 'arenatown --help'." | cmp -s - "$scratch/err" ||
    fail "bad-option: standard error was: $(cat "$scratch/err")"

run bad-seed 2 --seed=-4
run stray 2 town
# Options are read before the terminal: a good line without one plays in
# plain lines, and the end of the input ends the game.
run no-terminal 0 --seed=4
grep -q '^ Do you want this game in color?$' "$scratch/out" || fail "no-terminal: no colour question on standard output"
[ -s "$scratch/err" ] && fail "no-terminal: wrote to standard error"

[ "$failures" -eq 0 ] && echo "command line: all checks passed"
exit "$failures"
