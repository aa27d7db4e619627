# Sourced by the run scripts. SIGINT, SIGTERM and SIGHUP (the terminal closed,
# an IDE's stop button, a service manager) do not end the script at once: they
# go on to the child in `forwarded` as SIGTERM (a child started in the
# background of a script ignores SIGINT), and the script waits for it with
# wait_for and then ends the rest in order. `ending` tells that a signal came.
forwarded=""
ending=""

# True in the script itself, false in a child it has forked but not yet turned
# into its command: such a child has the script's traps for a moment, and must
# neither forward signals nor run the script's clean-up.
main_shell() {
    [[ $BASHPID == "$$" ]]
}

forward_signal() {
    if ! main_shell; then
        trap - EXIT
        exit $((128 + $(kill -l "$1")))
    fi
    # The child hears of the first signal only: one is enough to end it, and
    # a program that tidies up must not be interrupted again and again.
    if [[ -z $ending && -n $forwarded ]]; then
        kill -s TERM "$forwarded" 2>/dev/null || true
    fi
    [[ -n $ending ]] || ending="$1"
}
trap 'forward_signal INT' INT
trap 'forward_signal TERM' TERM
trap 'forward_signal HUP' HUP
# What run-supervisor.py hands on for the signals that the script has blocked.
trap 'forward_signal INT' USR1
trap 'forward_signal TERM' USR2
trap 'forward_signal HUP' RTMIN

# Starts a command in a session of its own, with the quit signals let through:
# for a child that the script ends with SIGTERM, which would otherwise inherit
# them blocked from a script under run-supervisor.py and never end, and which
# a flood of signals at the run's process group must not reach. SIGPIPE and
# SIGXFSZ, which Python ignores for itself, go back to their defaults.
own_session=(python3 -I -S -c 'import os, signal, sys
os.setsid()
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGINT, signal.SIGTERM, signal.SIGHUP})
os.execvp(sys.argv[1], sys.argv[1:])')

# A signal that came before the program was started ends the script with the
# status of a process that signal ended.
stop_if_ending() {
    if [[ -n $ending ]]; then
        exit $((128 + $(kill -l "$ending")))
    fi
}

# Waits until the child with the given process id has ended, across the
# signals that interrupt `wait`, and returns its exit status. A status above
# 128 is the child's only where `wait` names the child: an interrupted wait
# names none, also when the child has just ended.
wait_for() {
    local status waited
    while :; do
        status=0
        waited=""
        wait -p waited "$1" 2>/dev/null || status=$?
        [[ -z ${waited:-} ]] && ((status > 128)) || return "$status"
    done
}

# Waits for the child with the given process id as wait_for does, but a signal
# ends the wait at once: the child is killed then. Returns the child's status,
# or that of a process the signal ended.
wait_unless_ending() {
    local status waited
    while [[ -z $ending ]]; do
        status=0
        waited=""
        wait -p waited "$1" 2>/dev/null || status=$?
        [[ -z ${waited:-} ]] && ((status > 128)) || return "$status"
    done
    kill -KILL "$1" 2>/dev/null || true
    wait_for "$1" || true
    return $((128 + $(kill -l "$ending")))
}

# Ends a child with SIGTERM and waits for it.
end_child() {
    kill -s TERM "$1" 2>/dev/null || true
    wait_for "$1" || true
}
