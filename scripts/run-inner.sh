#!/usr/bin/env bash
# Runs inside the network namespace of scripts/run.sh: the emulator and the
# program. A signal goes on to the program; when it has ended, the emulator is
# ended too. The exit status is the program's.
#   run-inner.sh <bin folder> [program arguments]
set -euo pipefail
bin="$1"
shift
source "$(dirname "$0")/run-signals.sh"
emulator=""
if [[ ${QEL_PRIVATE_NETWORK:-} != 1 ]]; then
    echo "The program and the emulator run in this machine's network, whose every interface" \
        "discovery broadcasts on: a private network namespace needs root and unshare -n." >&2
fi
trap 'main_shell && [[ -n $emulator ]] && end_child "$emulator"' EXIT
if [[ "${QEL_NO_EMULATOR:-}" != 1 ]]; then
    "$bin/qel-reader-emulator" --discovery </dev/null &
    emulator=$!
fi
# The program starts with SIGINT, SIGTERM and SIGHUP blocked, and lets them
# through once its handler is in place: a signal while it loads (the
# sanitizer's start, the libraries' initialisers) then ends it in order too,
# with its log. The shell cannot block a signal for its child: run-blocked.py
# execs the program with the mask it has set.
blocked=("$python" -I -S "$helpers/run-blocked.py")
case "${QEL_RUN_MODE:-headless}" in
    headless) "${blocked[@]}" "$bin/Kelvor96App" --headless "$@" & ;;
    window) "${blocked[@]}" "$bin/Kelvor96App" "$@" & ;;
esac
forwarded=$!
# A signal that came while the program was being started.
[[ -z $ending ]] || kill -s TERM "$forwarded" 2>/dev/null || true
status=0
wait_for "$forwarded" || status=$?
exit "$status"
