#!/usr/bin/env bash
# cmake/run-test.sh as CTest runs it: the home folder lies below the build
# folder and holds the temporary files, it is gone when the test ends, and a
# home whose run was killed is removed by the next run; every test gets the
# factor of its wait bounds and the UTF-8 character set.
#   test_runtest.sh <cmake/run-test.sh>
set -euo pipefail
runner="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelruntest.XXXXXX")"
sleeper=""
trap '[[ -n $sleeper ]] && kill "$sleeper" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A build folder, and a test folder inside it as CTest's working directory.
touch "$work/CMakeCache.txt"
mkdir -p "$work/tests/area"
cd "$work/tests/area"
# Left by a run that was killed (no process has that number).
mkdir -p "$work/test-homes/home.999999999/tmp"

out="$(env -u QEL_TEST_TIME_FACTOR -u QEL_TEST_HOMES "$runner" bash -c \
    'touch "$TMPDIR/left"; echo "$HOME|$TMPDIR|$XDG_RUNTIME_DIR|$QEL_TEST_TIME_FACTOR"')"
IFS='|' read -r home tmp runtime factor <<<"$out"
[[ $home == "$work/test-homes/home."* ]] || fail "home $home is not below the build folder $work"
[[ $tmp == "$home/tmp" && $runtime == "$home/runtime" ]] || fail "temporary folders $tmp $runtime"
[[ ! -e $home ]] || fail "home $home is left after the test"
[[ ! -e $work/test-homes/home.999999999 ]] || fail "the home of a killed run is left"
[[ $factor =~ ^[0-9]+$ && $factor -ge 1 && $factor -le 10 ]] || fail "time factor '$factor'"

# As root, X servers of a test put their sockets in a folder of the test's own.
if [[ $(id -u) == 0 ]] && unshare -m true 2>/dev/null; then
    probe="$("$runner" bash -c 'probe="/tmp/.X11-unix/qel-probe.$$" && : >"$probe" && echo "$probe"')"
    if [[ -e $probe ]]; then
        rm -f "$probe"
        fail "a test's X socket folder is the machine's"
    fi
fi

# A caller without a character set (a minimal system, a service) or with
# another one: every test reads and writes UTF-8.
for caller in "env -u LANG -u LC_ALL -u LC_CTYPE" "env LANG=C LC_ALL=POSIX"; do
    out="$($caller "$runner" bash -c 'locale charmap')"
    [[ $out == UTF-8 ]] || fail "a test run by a caller ($caller) has the character set '$out'"
done

out="$(QEL_TEST_TIME_FACTOR=7 "$runner" bash -c 'echo "$QEL_TEST_TIME_FACTOR"')"
[[ $out == 7 ]] || fail "the time factor given was not kept: $out"

# A run killed as CTest kills one at its time-out: its home stays until the next run.
"$runner" bash -c 'echo "$HOME $$" >"$0.tmp" && mv "$0.tmp" "$0" && exec sleep 600' "$work/started" &
runner_pid=$!
for _ in $(seq 600); do [[ -f $work/started ]] && break; sleep 0.1; done
read -r killed_home sleeper <"$work/started"
kill -9 "$runner_pid"
wait "$runner_pid" 2>/dev/null || true
[[ -d $killed_home ]] || fail "no home $killed_home while the test runs"
"$runner" true
[[ ! -e $killed_home ]] || fail "the home $killed_home of the killed run is left after the next run"
echo "PASS"
