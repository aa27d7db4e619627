#!/usr/bin/env bash
# Starts the built program as scripts/run.sh describes, from the programs in a
# bin folder: the display (Xvfb and x11vnc with QEL_VNC=1), then the program and
# the emulator in the private network namespace (run-inner.sh). SIGINT, SIGTERM
# and SIGHUP end the program first and the display last; the script waits for
# all of them. The exit status is the program's.
#   run-built.sh <bin folder> [program arguments]
#   run-built.sh --check    only checks the settings in the environment
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/run-signals.sh"

if [[ ${QEL_VNC:-} == 1 && -n ${QEL_VNC_PASSWORD_FILE:-} && ! (-f $QEL_VNC_PASSWORD_FILE && -r $QEL_VNC_PASSWORD_FILE) ]]; then
    echo "QEL_VNC_PASSWORD_FILE names no readable file: $QEL_VNC_PASSWORD_FILE" \
        "(make one with: x11vnc -storepasswd <file>)" >&2
    exit 2
fi
# x11vnc -storepasswd writes the password enciphered in exactly 8 bytes; x11vnc
# reads any other file without complaint and then refuses every password.
if [[ ${QEL_VNC:-} == 1 && -n ${QEL_VNC_PASSWORD_FILE:-} && $(wc -c <"$QEL_VNC_PASSWORD_FILE") != 8 ]]; then
    echo "QEL_VNC_PASSWORD_FILE names no password file of x11vnc -storepasswd: $QEL_VNC_PASSWORD_FILE" \
        "(make one with: x11vnc -storepasswd <file>)" >&2
    exit 2
fi
if [[ ${1:-} == --check ]]; then
    exit 0
fi
# The virtual display's socket file lies in a folder of this run's own, where
# no X server of another run, test or user can take its display number.
if [[ ${QEL_VNC:-} == 1 && -z ${QEL_RUN_X_SOCKETS:-} ]]; then
    QEL_RUN_X_SOCKETS=1 exec "$root/cmake/xsockets-exec.sh" "$0" "$@"
fi
unset QEL_RUN_X_SOCKETS
bin="$1"
shift

display_pids=()
vnc_dir=""
vnc_drain=""
end_display() {
    main_shell || return 0
    # x11vnc before Xvfb: the display goes last.
    local i
    for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do
        end_child "${display_pids[i]}"
    done
    # x11vnc's last output has reached its log.
    [[ -z $vnc_drain ]] || wait_for "$vnc_drain" || true
    [[ -z $vnc_dir ]] || rm -rf "$vnc_dir"
}
trap end_display EXIT

# Waits this long for Xvfb and x11vnc to start.
start_bound=120

if [[ "${QEL_VNC:-}" == 1 ]]; then
    # Xvfb and x11vnc run outside the program's network namespace, so that
    # x11vnc serves this machine's loopback only; the program reaches the X
    # server through its socket in the file system. They run in a session of
    # their own, so that Ctrl+C in the terminal reaches the program and not the
    # display under it.
    port="${QEL_VNC_PORT:-5900}"
    vnc_dir="$(umask 077 && mktemp -d "${TMPDIR:-/tmp}/qelvnc.XXXXXX")"
    logs="$HOME/Library/Logs/Zelvat"
    mkdir -p "$logs"

    # Only the holder of this cookie may use the display: the program and x11vnc.
    # It reaches xauth on its input, never on a command line that others can read.
    export XAUTHORITY="$vnc_dir/Xauthority"
    cookie="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
    # Family "wild" and no display number: valid for whichever display Xvfb takes.
    printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$cookie" |
        (umask 077 && xauth -q -f "$XAUTHORITY" nmerge - 2>/dev/null)
    unset cookie

    # Xvfb picks a free display and writes its number.
    mkfifo "$vnc_dir/display"
    # Room for the theme editor (--edit-theme) beside the window.
    setsid Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1700x900x24 -nolisten tcp \
        3>"$vnc_dir/display" >"$logs/Xvfb.log" 2>&1 </dev/null &
    display_pids+=($!)
    display=""
    read -r -t "$start_bound" display <"$vnc_dir/display" || true
    stop_if_ending
    if [[ ! $display =~ ^[0-9]+$ ]]; then
        echo "The virtual X server (Xvfb) did not start; its log: $logs/Xvfb.log" >&2
        exit 1
    fi

    password_file="${QEL_VNC_PASSWORD_FILE:-}"
    if [[ -n $password_file ]]; then
        password_option=(-rfbauth "$password_file")
    else
        # VNC passwords are at most 8 characters. The password goes to a file
        # only the user can read (printf is the shell's own, not a process).
        password="$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8 || true)"
        (umask 077 && printf '%s\n' "$password" >"$vnc_dir/passwd")
        password_option=(-passwdfile "$vnc_dir/passwd")
    fi
    # x11vnc writes "PORT=<port>" once it listens; its messages go to its log,
    # which stays after the run.
    vnc_log="$logs/x11vnc.log"
    mkfifo "$vnc_dir/x11vnc.out"
    setsid x11vnc -display ":$display" -auth "$XAUTHORITY" "${password_option[@]}" -localhost -noipv6 \
        -rfbport "$port" -forever -shared -quiet -o "$vnc_log" \
        >"$vnc_dir/x11vnc.out" 2>>"$vnc_log" </dev/null &
    display_pids+=($!)
    listening=""
    exec {vnc_out}<"$vnc_dir/x11vnc.out"
    while IFS= read -r -t "$start_bound" -u "$vnc_out" line; do
        if [[ $line == "PORT=$port" ]]; then
            listening=1
            break
        fi
    done
    stop_if_ending
    if [[ -z $listening ]]; then
        echo "x11vnc does not serve 127.0.0.1:$port (is the port taken?); its log: $vnc_log" >&2
        tail -n 5 "$vnc_log" >&2 || true
        exit 1
    fi
    # Whatever else x11vnc writes there goes to its log.
    cat <&"$vnc_out" >>"$vnc_log" &
    vnc_drain=$!
    exec {vnc_out}<&-
    # The program reaches the display from a network namespace of its own,
    # through the socket file: the server there must be this run's, which
    # admits the cookie and refuses a client without it.
    if ! DISPLAY=":$display" "$root/cmake/netns-exec.sh" bash -c 'xdotool getdisplaygeometry &&
            ! XAUTHORITY=/dev/null xdotool getdisplaygeometry' reach-display >/dev/null 2>&1 </dev/null; then
        stop_if_ending
        echo "The program would not reach this run's virtual X server on :$display;" \
            "its log: $logs/Xvfb.log" >&2
        exit 1
    fi
    stop_if_ending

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

stop_if_ending
"$root/cmake/netns-exec.sh" "$root/scripts/run-inner.sh" "$bin" "$@" &
forwarded=$!
# A signal that came while the program was being started.
[[ -z $ending ]] || kill -s TERM "$forwarded" 2>/dev/null || true
status=0
wait_for "$forwarded" || status=$?
exit "$status"
