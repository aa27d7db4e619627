# Sourced by the run scripts. SIGINT, SIGTERM and SIGHUP (the terminal closed,
# an IDE's stop button, a service manager) do not end the script at once: they
# go on to the child in `forwarded` as SIGTERM (a child started in the
# background of a script ignores SIGINT), and the script waits for it with
# wait_for and then ends the rest in order. `ending` tells that a signal came.
#
# Under run-supervisor.py the script gets no signal: it has them blocked, and
# learns of the first one from the supervisor's socket (QEL_RUN_ENDING_FD), at
# every wait below, each of which the signal ends at once. No trap runs in the
# middle of another step of bash's. Elsewhere (a script started by another
# one, which hands it one SIGTERM) the signals are trapped.
forwarded=""
ending=""
ending_fd=""
helpers="$(dirname "${BASH_SOURCE[0]}")"
waiter="$helpers/run-wait.py"
# The Python programs run with the python3 that run-built.sh chose, one that
# can wait for a process.
python="${QEL_RUN_PYTHON:-python3}"

# True in the script itself, false in a child it has forked but not yet turned
# into its command: such a child has the script's traps for a moment, and must
# neither forward signals nor run the script's clean-up.
main_shell() {
    [[ $BASHPID == "$$" ]]
}

# Notes the signal, and hands it on to the child in `forwarded` as SIGTERM.
# The child hears of the first signal only: one is enough to end it, and a
# program that tidies up must not be interrupted again and again.
forward_signal() {
    if ! main_shell; then
        trap - EXIT
        exit $((128 + $(kill -l "$1")))
    fi
    if [[ -z $ending && -n $forwarded ]]; then
        kill -s TERM "$forwarded" 2>/dev/null || true
    fi
    [[ -n $ending ]] || ending="$1"
}

if [[ ${QEL_RUN_ENDING_FD:-} =~ ^[0-9]+$ ]]; then
    # Kept in the environment: the script may exec itself anew.
    ending_fd="$QEL_RUN_ENDING_FD"
else
    trap 'forward_signal INT' INT
    trap 'forward_signal TERM' TERM
    trap 'forward_signal HUP' HUP
fi

# Runs run-wait.py with the supervisor's socket; `waited` is what it printed.
# A wait that failed (no answer, or a status that none of its answers has)
# ends the run: the script, which gets no signal, would otherwise wait blind
# to them, or take the failure for an answer.
run_wait() {
    local status=0
    waited="$(QEL_RUN_ENDING_FD="$ending_fd" "$python" -I -S "$waiter" "$@")" || status=$?
    [[ -n $waited ]] && ((status == 0 || status == 1 || status == 3)) || wait_failed "$1"
    return "$status"
}

# Ends the run after a failed wait, and says why: the child in `forwarded`
# first, with SIGTERM as a signal would, waited for with bash's own wait,
# which no signal interrupts here (the script gets none). The clean-up of
# the script's EXIT trap ends the rest.
wait_failed() {
    echo "The run ends: it cannot wait for its processes ($python $waiter $1 failed)." >&2
    if [[ -n $forwarded ]]; then
        [[ -n $ending ]] || kill -s TERM "$forwarded" 2>/dev/null || true
        wait "$forwarded" 2>/dev/null || true
    fi
    exit 1
}

# Learns whether a signal came (under the supervisor: asks its socket).
heard_signal() {
    [[ -z $ending && -n $ending_fd ]] || return 0
    ! run_wait ending || forward_signal "$waited"
}

# Starts a command in a session of its own, with the quit signals let through:
# for a child that the script ends with SIGTERM, which would otherwise inherit
# them blocked from a script under run-supervisor.py and never end, and which
# a flood of signals at the run's process group must not reach.
own_session=("$python" -I -S "$helpers/run-own-session.py")

# A signal that came before the program was started ends the script with the
# status of a process that signal ended.
stop_if_ending() {
    heard_signal
    if [[ -n $ending ]]; then
        exit $((128 + $(kill -l "$ending")))
    fi
}

# Waits until the child with the given process id has ended, across the
# signals, and returns its exit status. A signal goes on to `forwarded` as
# it comes.
wait_for() {
    local status waited=""
    if [[ -n $ending_fd ]]; then
        # Until the child has ended, or a signal comes: that goes on, and the
        # wait goes on for the child alone.
        while [[ -z $ending ]]; do
            run_wait child "$1" any || break
            [[ $waited != ended ]] || break
            forward_signal "$waited"
        done
        [[ $waited == ended ]] || run_wait child "$1" end || true
        # Not interrupted: the script gets no signal.
        status=0
        wait "$1" 2>/dev/null || status=$?
        return "$status"
    fi
    # A status above 128 is the child's only where `wait` names the child: an
    # interrupted wait names none, also when the child has just ended.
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
    local status waited=""
    heard_signal
    if [[ -z $ending ]]; then
        if [[ -n $ending_fd ]]; then
            run_wait child "$1" any || true
            [[ $waited == ended ]] || forward_signal "$waited"
        fi
        if [[ -z $ending ]]; then
            status=0
            wait_for "$1" || status=$?
            [[ -z $ending ]] && return "$status"
        fi
    fi
    kill -KILL "$1" 2>/dev/null || true
    wait_for "$1" || true
    return $((128 + $(kill -l "$ending")))
}

# Ends a child with SIGTERM and waits for it.
end_child() {
    kill -s TERM "$1" 2>/dev/null || true
    if [[ -n $ending_fd ]]; then
        wait "$1" 2>/dev/null || true
    else
        wait_for "$1" || true
    fi
}
