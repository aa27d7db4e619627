#!/usr/bin/env bash
# Starts the built program as scripts/run.sh describes, from the programs in a
# bin folder: the display (Xvfb and x11vnc with QEL_VNC=1), then the program and
# the emulator in the private network namespace (run-inner.sh). SIGINT, SIGTERM
# and SIGHUP end the program first and the display last; the script waits for
# all of them. The exit status is the program's.
#   run-built.sh <bin folder> [program arguments]
#   run-built.sh --check    only checks the settings in the environment
set -euo pipefail
scripts="${BASH_SOURCE[0]%/*}"
[[ $scripts != "${BASH_SOURCE[0]}" ]] || scripts=.

refuse() {
    echo "$*" >&2
    exit 2
}

# The run's Python programs wait for processes through os.pidfd_open: Python
# 3.9 or newer, on Linux 5.3 or newer. The python3 first on PATH may be older
# (a version manager's, another distribution's), and the run would then wait
# blind to the quit signals: the system's python3 is taken, else the one on
# PATH, and where neither can wait the run is refused at its start. The choice
# goes on to the run's other scripts in QEL_RUN_PYTHON; one a run is handed
# there is checked alike. Before the set-up (--check) a system python3 that is
# not there yet passes: the set-up installs it.
choose_python() {
    local candidate reason reasons="" candidates=()
    if [[ -n ${QEL_RUN_PYTHON:-} ]]; then
        candidates=("$QEL_RUN_PYTHON")
    else
        [[ $1 != --check || -e /usr/bin/python3 ]] || return 0
        [[ ! -e /usr/bin/python3 ]] || candidates=(/usr/bin/python3)
        candidate="$(command -v python3)" && ! [[ $candidate -ef /usr/bin/python3 ]] && candidates+=("$candidate")
    fi
    ((${#candidates[@]} != 0)) || refuse "The run needs python3, which scripts/setup.sh installs."
    for candidate in "${candidates[@]}"; do
        reason="$("$candidate" -I -S "$scripts/run-wait.py" check 2>/dev/null </dev/null)" && [[ $reason == fits ]] && {
            export QEL_RUN_PYTHON="$candidate"
            return 0
        }
        # One that cannot even run the check is named by its version.
        if [[ -z $reason ]]; then
            reason="$("$candidate" --version 2>&1 </dev/null)" || true
            reason="${reason%%$'\n'*}, which fails the check"
        fi
        reasons+="${reasons:+; }$candidate: $reason"
    done
    refuse "The run needs a python3 that can wait for its processes: Python 3.9 or newer, on Linux 5.3 or" \
        "newer, with os.pidfd_open. None here can: $reasons"
}
# The quit signals are taken by run-supervisor.py, which runs this script with
# them blocked: bash's own waits do not withstand a flood of them. What the
# script ends with SIGTERM runs in a session of its own (own_session).
if [[ -z ${QEL_RUN_SUPERVISED:-} ]]; then
    choose_python "${1:-}"
    [[ ${1:-} == --check ]] ||
        QEL_RUN_SUPERVISED=1 exec "$QEL_RUN_PYTHON" -I -S "$scripts/run-supervisor.py" "$0" "$@"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/run-signals.sh"

# x11vnc -storepasswd writes the password enciphered in exactly 8 bytes, which
# x11vnc -showrfbauth deciphers: 1 to 8 printable characters. x11vnc reads a
# file of any other form without complaint and then refuses every password.
# Before the set-up has installed x11vnc only the size is checked; the start
# checks the rest.
stored_password() {
    local LC_ALL=C stored
    [[ $(wc -c <"$1") == 8 ]] || return 1
    # Enciphered, the 8 bytes are all printable only about once in 2800 files;
    # a password written in plain text always is, and x11vnc would then serve
    # another password than the one the user knows.
    [[ $(tr -d '\040-\176' <"$1" | wc -c) != 0 ]] || return 1
    command -v x11vnc >/dev/null || return 0
    stored="$(env -u DISPLAY x11vnc -showrfbauth "$1" 2>/dev/null |
        sed -n 's/^rfbDecryptPasswdFromFile pass: //p')" || return 1
    [[ $stored =~ ^[[:print:]]{1,8}$ ]]
}
# The switches are on with 1 and off with 0 or unset; another value (yes, true)
# would silently be taken for off.
for switch in QEL_VNC QEL_HEADLESS QEL_NO_EMULATOR; do
    [[ ${!switch:-0} =~ ^[01]$ ]] || refuse "$switch is 1 (on) or 0 (off), not: ${!switch}"
done
if [[ ${QEL_VNC:-} == 1 ]]; then
    # x11vnc takes any number and then listens on another port.
    port="${QEL_VNC_PORT:-5900}"
    [[ $port =~ ^[1-9][0-9]{0,4}$ ]] && ((port <= 65535)) ||
        refuse "QEL_VNC_PORT is no port from 1 to 65535: $port"
    password_file="${QEL_VNC_PASSWORD_FILE:-}"
    if [[ -n $password_file ]]; then
        make_one="(make one with: x11vnc -storepasswd <file>)"
        [[ -f $password_file && -r $password_file ]] ||
            refuse "QEL_VNC_PASSWORD_FILE names no readable file: $password_file $make_one"
        stored_password "$password_file" ||
            refuse "QEL_VNC_PASSWORD_FILE names no password file of x11vnc -storepasswd: $password_file $make_one"
    fi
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
if [[ ${QEL_VNC:-} == 1 && ${QEL_PRIVATE_X_SOCKETS:-} != 1 ]]; then
    echo "The virtual X server's socket lies in the shared folder /tmp/.X11-unix: a folder of the" \
        "run's own needs root and a mount namespace (unshare -m), which this machine does not give." \
        "An X server started elsewhere that does not lock its display number may take its display." >&2
fi

display_pids=()
vnc_dir=""
vnc_log=""
end_display() {
    main_shell || return 0
    # Further interrupts are for the run, not for its clean-up: ignored here and
    # in what the clean-up starts, so that it always finishes (the folder with
    # the cookie and the password never stays behind).
    trap '' INT TERM HUP
    # x11vnc before Xvfb: the display goes last.
    local i
    for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do
        end_child "${display_pids[i]}"
    done
    # Xvfb leaves the lock file of its display to the script that wrote it.
    [[ -z ${display:-} ]] || "$root/cmake/xvfb-exec.sh" --release "$display" "${display_pids[0]}" || true
    # What else x11vnc wrote goes to its log.
    [[ -z $vnc_log || ! -s $vnc_dir/x11vnc.out ]] || grep -v "^PORT=" "$vnc_dir/x11vnc.out" >>"$vnc_log" || true
    [[ -z $vnc_dir ]] || rm -rf "$vnc_dir"
}
trap end_display EXIT

# Waits this long for Xvfb and x11vnc to start.
start_bound=120

# Follows the file that the display program with the given process id writes,
# until a line matches the pattern: true then, with the line in `line`; false
# when the program ends first, the bound passes or a signal comes.
await_line() {
    run_wait line "$1" "$2" "$3" "$start_bound" || {
        (($? != 3)) || forward_signal "$waited"
        return 1
    }
    line="${waited#line }"
}

if [[ "${QEL_VNC:-}" == 1 ]]; then
    # Xvfb and x11vnc run outside the program's network namespace, so that
    # x11vnc serves this machine's loopback only; the program reaches the X
    # server through its socket in the file system. They run in a session of
    # their own, so that signals to the run's process group (Ctrl+C in the
    # terminal) reach the program through the script, and not the display
    # under it.
    # The folder's name is known before the folder is made: an interrupt
    # cannot leave a folder behind that the clean-up does not know.
    vnc_dir="$(mktemp -u "${TMPDIR:-/tmp}/qelvnc.XXXXXX")"
    mkdir -m 700 "$vnc_dir"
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

    # Xvfb takes a free display (cmake/xvfb-exec.sh: in the shared socket
    # folder one that no other server holds or takes meanwhile) and writes its
    # number. Its output, as that of x11vnc below, goes to a plain file: no
    # open waits for the other side.
    : >"$vnc_dir/display"
    # Room for the theme editor (--edit-theme) beside the window.
    "${own_session[@]}" "$root/cmake/xvfb-exec.sh" -displayfd 3 -auth "$XAUTHORITY" -screen 0 1700x900x24 -nolisten tcp \
        3>>"$vnc_dir/display" >"$logs/Xvfb.log" 2>&1 </dev/null &
    display_pids+=($!)
    display=""
    line=""
    await_line "$vnc_dir/display" "${display_pids[0]}" '^[0-9]+$' && display="$line"
    stop_if_ending
    if [[ -z $display ]]; then
        echo "The virtual X server (Xvfb) did not start; its log: $logs/Xvfb.log" >&2
        exit 1
    fi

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
    : >"$vnc_dir/x11vnc.out"
    "${own_session[@]}" x11vnc -display ":$display" -auth "$XAUTHORITY" "${password_option[@]}" -localhost -noipv6 \
        -rfbport "$port" -forever -shared -quiet -o "$vnc_log" \
        >>"$vnc_dir/x11vnc.out" 2>>"$vnc_log" </dev/null &
    display_pids+=($!)
    listening=""
    await_line "$vnc_dir/x11vnc.out" "${display_pids[1]}" "^PORT=$port\$" && listening=1
    stop_if_ending
    if [[ -z $listening ]]; then
        echo "x11vnc does not serve 127.0.0.1:$port (is the port taken?); its log: $vnc_log" >&2
        tail -n 5 "$vnc_log" >&2 || true
        exit 1
    fi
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
# In a session of its own, as the display: the signals the run's process group
# gets reach the program once, through the script.
"${own_session[@]}" "$root/cmake/netns-exec.sh" "$root/scripts/run-inner.sh" "$bin" "$@" &
forwarded=$!
# A signal that came while the program was being started goes on to it.
heard_signal
status=0
wait_for "$forwarded" || status=$?
# A signal that came before the program was in place ends the run as that
# signal: the SIGTERM it went on as ended the child that was to start it.
if [[ -n $ending ]] && ((status == 128 + $(kill -l TERM))); then
    status=$((128 + $(kill -l "$ending")))
fi
exit "$status"
