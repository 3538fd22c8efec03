#!/usr/bin/env bash
# .ci/install-packages against stand-ins for dpkg-query, apt-get and id on
# PATH: which states count as installed, and a package manager run that holds
# the lock is waited for (up to the time limit, then said) instead of failing.
# Usage: install_packages_test.sh SOURCE_DIR
set -u
script=$1/.ci/install-packages
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The stand-ins: each package's status line is a file in $scratch/status
# (none: dpkg-query knows no such package); apt-get logs its arguments and
# meets a held lock as many times as $scratch/locked says.
mkdir -p "$scratch/bin" "$scratch/status"
cat >"$scratch/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
package=${!#}
[ -f "$STUBS/status/$package" ] || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
cat "$STUBS/status/$package"
STUB
cat >"$scratch/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$STUBS/apt.log"
locked=$(cat "$STUBS/locked" 2>/dev/null || echo 0)
if [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) >"$STUBS/locked"
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
exit 0
STUB
printf '#!/bin/sh\necho "$UID_SEEN"\n' >"$scratch/bin/id"
chmod +x "$scratch/bin/"*
export STUBS=$scratch PATH="$scratch/bin:$PATH" ARENATOWN_APT_POLL=0

# run UID [VARIABLE=VALUE...] -- PACKAGE...: the script's status, its output in $scratch/out.
run() {
    local uid=$1
    shift
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    rm -f "$scratch/apt.log"
    env UID_SEEN="$uid" "${settings[@]}" bash "$script" "$@" >"$scratch/out" 2>&1
}

# Which dpkg states are a package there: the configure steps of a run that
# is still going count, a removed, half-unpacked or unknown package does not.
while read -r expected status; do
    echo "$status" >"$scratch/status/pkg"
    run 1000 -- pkg
    got=$([ $? -eq 0 ] && echo present || echo missing)
    [ "$got" = "$expected" ] || fail "status '$status': $got, should be $expected"
done <<'CASES'
present install ok installed
present hold ok installed
present install ok triggers-pending
present install ok triggers-awaited
present install ok half-configured
present install ok unpacked
missing install reinstreq half-installed
missing deinstall ok config-files
missing unknown ok not-installed
CASES
rm "$scratch/status/pkg"
run 1000 -- pkg
[ $? -ne 0 ] && grep -q 'sudo apt-get install -y pkg' "$scratch/out" || fail "an unknown package is not asked for"

# As root: another run holds the lock twice, then lets go; the script waits,
# says so once, and installs.
echo "install ok installed" >"$scratch/status/there"
echo 2 >"$scratch/locked"
run 0 -- there pkg || fail "with the lock held a while: $(cat "$scratch/out")"
[ "$(grep -c 'waiting for it' "$scratch/out")" = 1 ] || fail "the wait is not said once: $(cat "$scratch/out")"
tail -n 1 "$scratch/apt.log" | grep -qx 'install -y -qq pkg' ||
    fail "installs: $(tail -n 1 "$scratch/apt.log")"

# A lock held past the time limit ends with a clear message, and no install.
echo 1000 >"$scratch/locked"
run 0 ARENATOWN_APT_WAIT=0 -- pkg && fail "a lock held past the limit is taken for success"
grep -q 'still holds its lock after 0 s' "$scratch/out" || fail "no message at the limit: $(cat "$scratch/out")"
grep -q install "$scratch/apt.log" && fail "installed past the limit"

# Any other failure of apt-get is no lock: no wait, its status passes on.
rm -f "$scratch/locked"
printf '#!/bin/sh\necho "E: Unable to locate package pkg" >&2\nexit 100\n' >"$scratch/bin/apt-get"
run 0 -- pkg && fail "an apt-get failure is taken for success"
grep -q 'waiting' "$scratch/out" && fail "an apt-get failure that is no lock is waited on"

[ "$failures" -eq 0 ] && echo "install-packages: all checks passed"
exit "$failures"
