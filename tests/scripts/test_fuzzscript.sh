#!/usr/bin/env bash
# scripts/fuzz.sh --list configures the libFuzzer build in a folder of its own
# and names its targets: the same as this build's tests labelled fuzz.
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
echo PASS
