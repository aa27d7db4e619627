#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it together
# with the reader emulator, which the program finds by network discovery and
# binds as its reader. As root both run in a private network namespace that has
# only loopback, because discovery broadcasts on every interface.
#   scripts/run.sh                  the window where a display is available
#                                   (DISPLAY or WAYLAND_DISPLAY), headless otherwise
#   QEL_VNC=1 scripts/run.sh        the window served over VNC on 127.0.0.1:5900
#                                   (QEL_VNC_PORT to choose another port)
#   QEL_HEADLESS=1 scripts/run.sh   headless even where a display is available
#   QEL_NO_EMULATOR=1 scripts/run.sh  the program alone
# Arguments go to the program, e.g. a workspace file to load. Ctrl+C ends all.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release

if [[ "${QEL_VNC:-}" == 1 ]]; then
    export QEL_RUN_MODE=vnc
    port="${QEL_VNC_PORT:-5900}"
    socket_dir="$(mktemp -d)"
    export QEL_VNC_SOCKET="$socket_dir/vnc.sock"
    export QT_QPA_PLATFORM="vnc:size=1400x800:port=$port"
    python3 "$root/scripts/vnc-bridge.py" outside "$QEL_VNC_SOCKET" "$port" &
    bridge=$!
    trap 'kill "$bridge" 2>/dev/null || true; rm -rf "$socket_dir"' EXIT
    echo "The window is served over VNC on 127.0.0.1:$port (e.g. vncviewer 127.0.0.1::$port)."
elif [[ "${QEL_HEADLESS:-}" != 1 && -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    export QEL_RUN_MODE=window
else
    export QEL_RUN_MODE=headless
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
"$root/cmake/netns-exec.sh" "$root/scripts/run-inner.sh" "$root/build/release/bin" "$@"
