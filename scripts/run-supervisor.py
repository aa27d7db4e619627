#!/usr/bin/env python3
"""Runs a script of the run command with SIGINT blocked, and takes the quit
signals in its place.

bash loses track of its children when a signal interrupts its waits again and
again, as a user holding down Ctrl+C does: it then waits for good for a child
that has ended, or sends itself SIGINT from its own handler without end. It
does so while SIGINT is trapped, ignored or left to its default, but never for
a signal it has blocked. So the script runs with SIGINT blocked (its children
inherit the mask; the program lets its quit signals through once it has a
handler for them), and this process, which keeps the script's process id, takes
SIGINT, SIGTERM and SIGHUP and hands on the first of them, once: SIGINT as
SIGUSR1, the script's stand-in for it, the others as they came. Later signals
change nothing, as the script says. A signal ignored when this process started
stays ignored. The exit status is the script's.

    run-supervisor.py <script> [arguments]
"""
import os
import signal
import sys

QUIT_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def main():
    # Until the child is known, a signal only waits.
    signal.pthread_sigmask(signal.SIG_BLOCK, QUIT_SIGNALS)
    child = None
    # Taken by the first signal: one pop, which a handler that runs between
    # two steps of another cannot split.
    unhanded = [True]

    def on_signal(signum, _frame):
        try:
            unhanded.pop()
        except IndexError:
            return
        try:
            os.kill(child, signal.SIGUSR1 if signum == signal.SIGINT else signum)
        except ProcessLookupError:
            pass

    caught = [s for s in QUIT_SIGNALS if signal.getsignal(s) != signal.SIG_IGN]
    for signum in caught:
        signal.signal(signum, on_signal)
    child = os.posix_spawnp("bash", ["bash", *sys.argv[1:]], os.environ, setsigmask={signal.SIGINT})
    # A signal that came meanwhile is handed on now.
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
