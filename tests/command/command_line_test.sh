#!/usr/bin/env bash
# The real binary's command line: where each text goes and the exit statuses.
# Usage: command_line_test.sh BINARY
set -u
binary=$1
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
