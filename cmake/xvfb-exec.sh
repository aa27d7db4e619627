#!/usr/bin/env bash
# Starts Xvfb with the caller's arguments, which hold -displayfd <fd>: the
# display number is written there once the server takes clients. The caller
# ends the server as it would Xvfb: with a signal to this script's process id.
#   xvfb-exec.sh -displayfd <fd> [other Xvfb arguments]
#   xvfb-exec.sh --release <display number> <process id of the ended server>
# In a folder of X sockets of the caller's own (cmake/xsockets-exec.sh sets
# QEL_PRIVATE_X_SOCKETS=1) Xvfb picks a free display itself, and the script
# becomes Xvfb. In the shared /tmp/.X11-unix it must not: with -displayfd Xvfb
# writes no lock file and heeds none, also for a display number it is given,
# and only a socket that cannot listen stops it. Its abstract socket is free in
# every other network namespace, so a server started from one takes the display
# of a server already running and replaces its socket file; the first server's
# clients then reach the second. So here the script picks the first number that
# no live server holds (lock file, socket file or abstract socket) and that the
# caller can take (another user's socket file that no server answers any more
# stays where it is: Xvfb cannot replace it), and locks it for Xvfb as Xvfb locks
# a display: a lock file /tmp/.X<n>-lock with the process id of this script,
# which stays Xvfb's parent to the end (Xvfb without -displayfd and every start
# through this script heed it). A server that does not come to listen on its
# number frees the number, and the next free one is tried, a few times at most.
# The lock file goes when the server has ended, or when this script ends
# another way; a lock file left by a script that was killed is taken as stale
# (or removed with --release), as Xvfb takes one.
set -euo pipefail
# Starts through this script pick one at a time, and a lock file is removed
# only between picks: a stale lock file that two of them replace at once
# would leave both with the same number.
guard() {
    # The folder as X servers make it where none is: root's, open to all, sticky.
    [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
    local folder=/tmp/.X11-unix
    [[ -d $folder ]] || folder=/tmp
    exec {picking}<"$folder"
    flock -w 60 "$picking" || {
        echo "xvfb-exec.sh: another start has been picking an X display number for a minute" >&2
        exit 1
    }
}
if [[ ${1:-} == --release ]]; then
    [[ ${2:-} =~ ^[0-9]+$ && ${3:-} =~ ^[0-9]+$ ]] || {
        echo "xvfb-exec.sh: --release takes a display number and a process id" >&2
        exit 2
    }
    guard
    lock="/tmp/.X$2-lock"
    [[ $(tr -d ' \n' 2>/dev/null <"$lock") != "$3" ]] || kill -0 "$3" 2>/dev/null || rm -f "$lock"
    exit 0
fi
[[ " $* " == *" -displayfd "* ]] || {
    echo "xvfb-exec.sh: Xvfb is started with -displayfd <fd>" >&2
    exit 2
}
if [[ ${QEL_PRIVATE_X_SOCKETS:-} == 1 ]]; then
    exec Xvfb "$@"
fi

# Display numbers looked at: a folder with this many servers is full of
# leftovers.
last=999
# Starts of Xvfb that did not come to listen, one display number after another.
tries="${QEL_XVFB_TRIES:-0}"
first="${QEL_XVFB_FROM:-0}"
unset QEL_XVFB_TRIES QEL_XVFB_FROM
[[ $tries =~ ^[0-9]+$ && $first =~ ^[0-9]+$ ]] || tries=0 first=0
if ((tries >= 5)); then
    echo "xvfb-exec.sh: Xvfb did not start on $tries display numbers in turn (its messages above)" >&2
    exit 1
fi

# The Python programs below: with the python3 that the run scripts chose
# (QEL_RUN_PYTHON), where they start this script.
python="${QEL_RUN_PYTHON:-python3}"
script="$(readlink -f "$0")"
here="${script%/*}"

# A socket file that takes connections: one that a killed server left behind
# refuses them.
answers() {
    "$python" -I -S "$here/xvfb-answers.py" "$1" 2>/dev/null
}

# Where the caller's display number goes.
caller=""
for ((i = 1; i < $#; i++)); do
    [[ ${!i} != -displayfd ]] || { j=$((i + 1)) && caller="${!j}"; }
done
[[ $caller =~ ^[0-9]+$ ]] || {
    echo "xvfb-exec.sh: -displayfd takes a file descriptor" >&2
    exit 2
}
guard

# Abstract sockets bound in this network namespace.
abstract="$(awk '$8 ~ /^@\/tmp\/.X11-unix\/X/ { print $8 }' /proc/net/unix 2>/dev/null || true)"
# The lock file as Xvfb writes it.
claim="$(mktemp /tmp/.qel-xvfb-lock.XXXXXX)"
locked=""
# The claim goes on every way out, also that of a signal.
trap 'rm -f "$claim"; [[ -z $locked ]] || rm -f "$locked"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
printf '%10d\n' "$$" >"$claim"
chmod 444 "$claim"

held() {
    local number="$1" lock="/tmp/.X$1-lock" socket="/tmp/.X11-unix/X$1" pid
    if [[ -e $lock || -L $lock ]]; then
        # One that cannot be read is another user's.
        pid="$(tr -d ' \n' 2>/dev/null <"$lock")" || return 0
        if [[ $pid =~ ^[0-9]+$ ]] && { kill -0 "$pid" 2>/dev/null || [[ -d /proc/$pid ]]; }; then
            return 0
        fi
        rm -f "$lock" 2>/dev/null || return 0
    fi
    [[ $'\n'$abstract$'\n' != *$'\n'"@/tmp/.X11-unix/X$number"$'\n'* ]] || return 0
    if [[ -e $socket || -L $socket ]]; then
        answers "$socket" && return 0
        # In the sticky folder only its owner (or root) removes it.
        [[ $(id -u) == 0 || -O $socket ]] || return 0
    fi
    # A server that does lock its display may have come meanwhile.
    ! ln "$claim" "$lock" 2>/dev/null
}

for ((number = first; number <= last; number++)); do
    if ! held "$number"; then
        locked="/tmp/.X$number-lock"
        rm -f "$claim"
        exec {picking}<&-
        # The lock file goes with the server (xvfb-serve.py), in the process
        # that keeps this script's id (an exec runs no trap).
        exec "$python" -I -S "$here/xvfb-serve.py" "$script" "$tries" "$number" "$locked" "$caller" Xvfb ":$number" "$@"
    fi
done
echo "xvfb-exec.sh: every X display number from $first to $last is held in /tmp/.X11-unix" >&2
exit 1
