#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it together
# with the reader emulator, which the program finds by network discovery and
# binds as its reader. As root both run in a private network namespace that has
# only loopback, because discovery broadcasts on every interface.
#   scripts/run.sh                  the window where an X display is available
#                                   (DISPLAY), headless otherwise
#   QEL_VNC=1 scripts/run.sh        the window on a virtual X server, served over
#                                   VNC with a password on 127.0.0.1:5900
#                                   (QEL_VNC_PORT to choose another port,
#                                   QEL_VNC_PASSWORD_FILE for a password file made
#                                   with `x11vnc -storepasswd`; without one a
#                                   password is made and printed)
#   QEL_HEADLESS=1 scripts/run.sh   headless even where a display is available
#   QEL_NO_EMULATOR=1 scripts/run.sh  the program alone
# Arguments go to the program, e.g. a workspace file to load. Ctrl+C ends all.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release

if [[ "${QEL_VNC:-}" == 1 ]]; then
    # Xvfb and x11vnc run outside the program's network namespace, so that
    # x11vnc serves this machine's loopback only; the program reaches the X
    # server through its socket in the file system.
    port="${QEL_VNC_PORT:-5900}"
    vnc_dir="$(umask 077 && mktemp -d "${TMPDIR:-/tmp}/qelvnc.XXXXXX")"
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$vnc_dir"' EXIT
    password_file="${QEL_VNC_PASSWORD_FILE:-}"
    if [[ -z $password_file ]]; then
        # VNC passwords are at most 8 characters.
        password="$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8 || true)"
        password_file="$vnc_dir/passwd"
        x11vnc -storepasswd "$password" "$password_file" >/dev/null 2>&1
    fi
    display=99
    while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1400x800x24 -nolisten tcp >"$vnc_dir/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
    x11vnc -display ":$display" -rfbauth "$password_file" -localhost -noipv6 -rfbport "$port" \
        -forever -shared -quiet >"$vnc_dir/x11vnc.log" 2>&1 &
    pids+=($!)
    export DISPLAY=":$display"
    export QEL_RUN_MODE=window
    echo "The window is served over VNC on 127.0.0.1:$port (e.g. vncviewer 127.0.0.1::$port)."
    if [[ -n ${password:-} ]]; then
        echo "VNC password: $password"
    fi
elif [[ "${QEL_HEADLESS:-}" != 1 && -n "${DISPLAY:-}" ]]; then
    export QEL_RUN_MODE=window
else
    export QEL_RUN_MODE=headless
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
"$root/cmake/netns-exec.sh" "$root/scripts/run-inner.sh" "$root/build/release/bin" "$@"
