#!/usr/bin/env bash
# Builds and runs the libFuzzer targets (clang, AddressSanitizer and UBSan) in a
# build of their own, which compiles only the libraries the targets link: long,
# coverage-guided runs. (The tests labelled fuzz run the same targets briefly,
# built in the test build with a driver of ours.)
#
#   scripts/fuzz.sh <target> <seconds>      builds the target, then fuzzes it that long
#   scripts/fuzz.sh --list                  names the targets
#   scripts/fuzz.sh --build-only <target>...
#   scripts/fuzz.sh --no-build <target> <seconds>
#   --build <folder> picks the fuzz build (default build/fuzz).
#
# The corpus grows in <build>/corpus/<target>; the run also reads the target's
# seed folders and the seeds it writes from the tests' fixtures. A fault stops
# the run with a non-zero status and leaves the input in
# <build>/artifacts/<target>-crash-<hash> (or leak-, timeout-, oom-); passing
# that file alone to <build>/tests/bin/<target> replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
mode=all
targets=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --build-only) mode=build; shift ;;
        --no-build) mode=run; shift ;;
        --list) mode=list; shift ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done

configure() {
    export CCACHE_BASEDIR="$root"
    export CCACHE_NOHASHDIR=1
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Asan \
        -DQEL_SANITIZE=ON -DQEL_FUZZ=ON -DQEL_BUILD_BENCH=OFF >/dev/null
}

if [[ $mode == list ]]; then
    configure
    for f in "$build"/fuzz-targets/*.sh; do basename "$f" .sh; done
    exit 0
fi

seconds=""
if [[ $mode != build ]]; then
    if [[ ${#targets[@]} -ne 2 ]]; then
        echo "usage: $0 [--build <folder>] [--no-build] <target> <seconds>" >&2
        exit 2
    fi
    seconds="${targets[1]}"
    targets=("${targets[0]}")
    # libFuzzer reads a duration that is no number as 0, which is no limit at
    # all, and one past its int range as any other; refused before the build.
    if [[ ! $seconds =~ ^[1-9][0-9]{0,8}$ ]]; then
        echo "the duration is no whole number of seconds from 1 to 999999999: $seconds" >&2
        exit 2
    fi
fi

if [[ $mode != run ]]; then
    configure
    cmake --build "$build" --parallel "${QEL_JOBS:-$(nproc)}" --target "${targets[@]}"
    [[ $mode == build ]] && exit 0
fi

name="${targets[0]}"
description="$build/fuzz-targets/$name.sh"
if [[ ! -f $description ]]; then
    echo "no fuzz target $name in $build (scripts/fuzz.sh --list)" >&2
    exit 2
fi
program="" seeds=() options=()
# shellcheck source=/dev/null
source "$description"
corpus="$build/corpus/$name"
written="$build/seeds/$name"
rm -rf "$written"
mkdir -p "$corpus" "$written" "$build/artifacts"
# Through the test wrapper: a private network namespace, a home folder of its
# own and the offscreen platform, as for every test. Leak checks are off here:
# Qt's JSON parser leaks a few bytes on some malformed deeply nested input, and
# libFuzzer's check per input takes Qt's lazily built caches for leaks. Our own
# leaks are found by LeakSanitizer in the tests.
export ASAN_OPTIONS="${QEL_FUZZ_ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}"
export QEL_TEST_HOMES="${QEL_TEST_HOMES:-$build/test-homes}"
exec "$root/cmake/run-test.sh" env QEL_FUZZ_SEEDS="$written" "$program" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "${options[@]}" "$corpus" "$written" "${seeds[@]}"
