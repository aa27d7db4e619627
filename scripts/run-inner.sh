#!/usr/bin/env bash
# Runs inside the network namespace of scripts/run.sh: the emulator in the
# background, the program in the foreground; Ctrl+C ends them all.
set -euo pipefail
bin="$1"
shift
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if [[ "${QEL_NO_EMULATOR:-}" != 1 ]]; then
    "$bin/qel-reader-emulator" --discovery </dev/null &
    pids+=($!)
fi
case "${QEL_RUN_MODE:-headless}" in
    headless) "$bin/Kelvor96App" --headless "$@" ;;
    window) "$bin/Kelvor96App" "$@" ;;
esac
