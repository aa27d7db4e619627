#!/usr/bin/env bash
# CTest runs every test through this script: a private network namespace with
# only loopback, a folder of X server sockets of its own (cmake/xsockets-exec.sh:
# the X servers of UI tests neither meet nor replace those of other tests and
# runs; where the machine gives none, cmake/xvfb-exec.sh keeps them apart by
# lock files), a home folder of its own (settings, the log file and every temporary
# file of the test) and the offscreen platform.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# Homes lie in the build folder the test belongs to (the nearest folder above
# the working directory with a CMakeCache.txt), or in QEL_TEST_HOMES. A test
# that CTest kills at its time-out takes this script with it before its trap
# runs: the next run removes the homes whose script is gone.
homes="${QEL_TEST_HOMES:-}"
if [[ -z $homes ]]; then
    dir="$PWD"
    while [[ $dir != / && ! -f $dir/CMakeCache.txt ]]; do dir="$(dirname "$dir")"; done
    if [[ -f $dir/CMakeCache.txt ]]; then
        homes="$dir/test-homes"
    else
        homes="${TMPDIR:-/tmp}/qeltest-homes"
    fi
fi
mkdir -p "$homes"
for stale in "$homes"/home.*; do
    [[ -d $stale ]] || continue
    pid="${stale##*.}"
    if [[ $pid =~ ^[0-9]+$ ]] && ! kill -0 "$pid" 2>/dev/null; then
        rm -rf "$stale"
    fi
done
home="$homes/home.$$"
rm -rf "$home"
mkdir -p "$home"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config"
export XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/runtime"
# Temporary files and folders of the test and its programs go with the home.
export TMPDIR="$home/tmp"
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
# Every test sees the same character set, whatever the caller's: a minimal
# system or a service starts with none, and the X tools then read a window's
# title in another encoding (a German dialog's "auswählen" was never found).
export LC_ALL=C.UTF-8

# Every bound on a wait in the tests is multiplied by this factor: 1 on an idle
# machine, the load per processor (rounded up) on a busy one, at most 10. Set
# QEL_TEST_TIME_FACTOR to choose it.
if [[ -z ${QEL_TEST_TIME_FACTOR:-} ]]; then
    load="$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo 0)"
    QEL_TEST_TIME_FACTOR="$(awk -v load="$load" -v cpus="$(nproc)" \
        'BEGIN { f = load / cpus; f = (f == int(f)) ? f : int(f) + 1; if (f < 1) f = 1; if (f > 10) f = 10; print f }')"
fi
export QEL_TEST_TIME_FACTOR
# Qt Test ends a test function after five minutes unless told otherwise; CTest's
# time-out of the test is the bound that counts.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-$((QEL_TEST_TIME_FACTOR * 1800000))}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
# Leaks inside system libraries (see the file) are not ours to mend.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Switches on the thread-warning guard of every program the test starts (the
# application, the emulator, the helpers: tools/threadguard), which then writes
# its report here before it aborts. The test fails on it, whatever the test
# made of the program's output and exit status.
export QEL_THREAD_WARNING_GUARD="$home/thread-warnings"
status=0
"$here/xsockets-exec.sh" "$here/netns-exec.sh" "$@" || status=$?
if [[ -s $QEL_THREAD_WARNING_GUARD ]]; then
    cat "$QEL_THREAD_WARNING_GUARD" >&2
    echo "A program of the test ended on a thread warning (above)." >&2
    exit 1
fi
exit "$status"
