#!/usr/bin/env bash
# Becomes Xvfb with the caller's arguments, which hold -displayfd <fd>: the
# server writes its display number there once it takes clients, and its
# process id is this script's, so that the caller ends it as it would Xvfb.
#   xvfb-exec.sh -displayfd <fd> [other Xvfb arguments]
#   xvfb-exec.sh --release <display number> <process id of the ended server>
# In a folder of X sockets of the caller's own (cmake/xsockets-exec.sh sets
# QEL_PRIVATE_X_SOCKETS=1) Xvfb picks a free display itself. In the shared
# /tmp/.X11-unix it must not: with -displayfd Xvfb writes no lock file and
# heeds none, also for a display number it is given, and only a socket that
# cannot listen stops it. Its abstract socket is free in every other network
# namespace, so a server started from one takes the display of a server
# already running and replaces its socket file; the first server's clients
# then reach the second. So here the script picks the first number that no
# live server holds (lock file, socket file or abstract socket) and locks it
# for Xvfb as Xvfb locks a display: a lock file /tmp/.X<n>-lock with the
# server's process id, this script's. Xvfb without -displayfd and every start
# through this script heed it. When the server has ended, the lock file stays
# until the caller releases it, and is taken as stale meanwhile, as Xvfb takes
# it.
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

# A socket file that takes connections: one that a killed server left behind
# refuses them, and Xvfb replaces it.
answers() {
    python3 -I -S -c 'import socket, sys
client = socket.socket(socket.AF_UNIX)
client.settimeout(10)
try:
    client.connect(sys.argv[1])
except OSError:
    sys.exit(1)' "$1" 2>/dev/null
}

guard

# Abstract sockets bound in this network namespace.
abstract="$(awk '$8 ~ /^@\/tmp\/.X11-unix\/X/ { print $8 }' /proc/net/unix 2>/dev/null || true)"
# The lock file as Xvfb writes it.
claim="$(mktemp /tmp/.qel-xvfb-lock.XXXXXX)"
trap 'rm -f "$claim"' EXIT
printf '%10d\n' "$$" >"$claim"
chmod 444 "$claim"

held() {
    local number="$1" lock="/tmp/.X$1-lock" pid
    if [[ -e $lock || -L $lock ]]; then
        # One that cannot be read is another user's.
        pid="$(tr -d ' \n' 2>/dev/null <"$lock")" || return 0
        if [[ $pid =~ ^[0-9]+$ ]] && { kill -0 "$pid" 2>/dev/null || [[ -d /proc/$pid ]]; }; then
            return 0
        fi
        rm -f "$lock" 2>/dev/null || return 0
    fi
    [[ $'\n'$abstract$'\n' != *$'\n'"@/tmp/.X11-unix/X$number"$'\n'* ]] || return 0
    [[ -e /tmp/.X11-unix/X$number ]] && answers "/tmp/.X11-unix/X$number" && return 0
    # A server that does lock its display may have come meanwhile.
    ! ln "$claim" "$lock" 2>/dev/null
}

for ((number = 0; number <= last; number++)); do
    if ! held "$number"; then
        rm -f "$claim"
        trap - EXIT
        exec {picking}<&-
        exec Xvfb ":$number" "$@"
    fi
done
echo "xvfb-exec.sh: every X display number from 0 to $last is held in /tmp/.X11-unix" >&2
exit 1
