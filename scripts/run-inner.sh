#!/usr/bin/env bash
# Runs inside the network namespace of scripts/run.sh: the emulator (and for
# VNC the inner half of the bridge) in the background, the program in the
# foreground; Ctrl+C ends them all.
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
    vnc)
        # Qt's VNC server listens on every address; only a namespace with
        # nothing but loopback keeps it on this machine.
        if [[ "${QEL_PRIVATE_NETWORK:-}" != 1 ]]; then
            echo "VNC needs the private network namespace (run as root)." >&2
            exit 1
        fi
        port="${QT_QPA_PLATFORM##*port=}"
        python3 "$(dirname "$0")/vnc-bridge.py" inside "$QEL_VNC_SOCKET" "$port" &
        pids+=($!)
        "$bin/Kelvor96App" "$@"
        ;;
esac
