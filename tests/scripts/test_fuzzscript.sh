#!/usr/bin/env bash
# scripts/fuzz.sh --list configures the libFuzzer build in a folder of its own
# and names its targets: the same as this build's tests labelled fuzz. A
# duration that is no positive whole number of seconds (libFuzzer would fuzz
# without end) is refused before anything is built or run.
#   test_fuzzscript.sh <fuzz.sh> <this build's folder>
set -euo pipefail
fuzz="$1"
build="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelfuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

status=0
listed="$("$fuzz" --list --build "$work/fuzz" 2>"$work/errors")" || status=$?
((status == 0)) || fail "fuzz.sh --list ended with status $status: $(cat "$work/errors")"
[[ -n $listed ]] || fail "fuzz.sh --list names no target"
expected="$(cd "$build" && ctest -N -L '^fuzz$' | sed -n 's/^ *Test *#[0-9]*: //p' | sort)"
[[ -n $expected ]] || fail "this build has no tests labelled fuzz"
[[ "$(sort <<<"$listed")" == "$expected" ]] ||
    fail "fuzz.sh --list names other targets than the tests labelled fuzz: $(diff <(sort <<<"$listed") - <<<"$expected")"

# A target that is none: a duration taken would end in a failed build.
for duration in abc 0 1.5 "" 10x 05 9999999999; do
    status=0
    "$fuzz" --build "$work/fuzz" no-such-target "$duration" >"$work/out" 2>"$work/errors" </dev/null || status=$?
    ((status == 2)) || fail "the duration '$duration' was taken (status $status)"
    grep -qxF "the duration is no whole number of seconds from 1 to 999999999: $duration" "$work/errors" ||
        fail "the duration '$duration' is not refused by name: $(cat "$work/errors")"
done
echo PASS
