#!/usr/bin/env bash
# Runs inside the network namespace of scripts/run.sh: the emulator in the
# background, the program in the foreground; Ctrl+C ends both.
set -euo pipefail
bin="$1"
shift
if [[ "${QEL_NO_EMULATOR:-}" != 1 ]]; then
    "$bin/qel-reader-emulator" --discovery </dev/null &
    emulator=$!
    trap 'kill "$emulator" 2>/dev/null || true' EXIT
fi
"$bin/Kelvor96App" --headless "$@"
