#!/usr/bin/env python3
"""Runs a script of the run command with its quit signals blocked, and takes
them in its place.

bash loses track of its children when a signal interrupts its waits again and
again, as a user holding down Ctrl+C does or a `kill` in a loop at the run's
process group: it then waits for good for a child that has ended, or sends
itself the signal from its own handler without end. A trap that runs while
bash is in the middle of a step of its own (the parse of a command
substitution) can even break that step. So the script runs with SIGINT,
SIGTERM and SIGHUP blocked (its children inherit the mask: the program lets
them through once it has a handler for them, and the script starts what it
ends with SIGTERM in a session of its own with them let through) and gets no
signal at all: this process, which keeps the script's process id, takes them
and tells of the first one, once, on a socket that the script inherits
(QEL_RUN_ENDING_FD): from then on that socket is readable and holds the
signal's name. The script's waits (run-wait.py) end as it turns readable.
Later signals change nothing. A signal ignored when this process started
stays ignored. The exit status is the script's.

    run-supervisor.py <script> [arguments]
"""
import os
import signal
import socket
import sys

QUIT_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def main():
    # Until the child is known, a signal only waits.
    signal.pthread_sigmask(signal.SIG_BLOCK, QUIT_SIGNALS)
    told, heard = socket.socketpair()
    heard.set_inheritable(True)
    # Taken by the first signal: one pop, which a handler that runs between
    # two steps of another cannot split.
    untold = [True]

    def on_signal(signum, _frame):
        try:
            untold.pop()
        except IndexError:
            return
        # Never blocks: the socket is empty until now.
        told.send(signal.Signals(signum).name[3:].encode("ascii") + b"\n")

    caught = [s for s in QUIT_SIGNALS if signal.getsignal(s) != signal.SIG_IGN]
    for signum in caught:
        signal.signal(signum, on_signal)
    environment = dict(os.environ, QEL_RUN_ENDING_FD=str(heard.fileno()))
    # Python ignores SIGPIPE and SIGXFSZ for itself; the script gets them as
    # any shell's command does, or `tr ... | head` in it reports a write error.
    child = os.posix_spawnp("bash", ["bash", *sys.argv[1:]], environment, setsigmask=set(QUIT_SIGNALS),
                            setsigdef={signal.SIGPIPE, signal.SIGXFSZ})
    heard.close()
    # A signal that came meanwhile is told now.
    signal.pthread_sigmask(signal.SIG_UNBLOCK, QUIT_SIGNALS)
    # Interrupted waits go on by themselves, after the handler has run.
    _, status = os.waitpid(child, 0)
    if os.WIFSIGNALED(status):
        return 128 + os.WTERMSIG(status)
    return os.WEXITSTATUS(status)


if __name__ == "__main__":
    try:
        # At once: Python's own ending puts the default handlers back, and a
        # signal then would end this process in place of the script's status.
        os._exit(main())
    except KeyboardInterrupt:
        # SIGINT before its handler was in place: nothing was started yet.
        os._exit(128 + signal.SIGINT)
