#!/usr/bin/env python3
"""Runs a script of the run command with its quit signals blocked, and takes
them in its place.

bash loses track of its children when a signal interrupts its waits again and
again, as a user holding down Ctrl+C does or a `kill` in a loop at the run's
process group: it then waits for good for a child that has ended, or sends
itself the signal from its own handler without end. It does so while the
signal is trapped, ignored or left to its default, but never for a signal it
has blocked. So the script runs with SIGINT, SIGTERM and SIGHUP blocked (its
children inherit the mask: the program lets them through once it has a handler
for them, and the script starts what it ends with SIGTERM in a session of its
own with them let through), and this process, which keeps the script's process
id, takes them and hands on the first of them, once, as the script's stand-in
for it: SIGUSR1 for SIGINT, SIGUSR2 for SIGTERM, SIGRTMIN for SIGHUP. Later
signals change nothing, as the script says. A signal ignored when this process
started stays ignored. The exit status is the script's; a script that the
stand-in ended before it could take it ends as the signal would have ended it.

    run-supervisor.py <script> [arguments]
"""
import os
import signal
import sys

QUIT_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
STAND_INS = {signal.SIGINT: signal.SIGUSR1, signal.SIGTERM: signal.SIGUSR2, signal.SIGHUP: signal.SIGRTMIN}


def main():
    # Until the child is known, a signal only waits.
    signal.pthread_sigmask(signal.SIG_BLOCK, QUIT_SIGNALS)
    child = None
    # Taken by the first signal: one pop, which a handler that runs between
    # two steps of another cannot split.
    unhanded = [True]
    handed = []

    def on_signal(signum, _frame):
        try:
            unhanded.pop()
        except IndexError:
            return
        handed.append(signum)
        try:
            os.kill(child, STAND_INS[signum])
        except ProcessLookupError:
            pass

    caught = [s for s in QUIT_SIGNALS if signal.getsignal(s) != signal.SIG_IGN]
    for signum in caught:
        signal.signal(signum, on_signal)
    # Python ignores SIGPIPE and SIGXFSZ for itself; the script gets them as
    # any shell's command does, or `tr ... | head` in it reports a write error.
    child = os.posix_spawnp("bash", ["bash", *sys.argv[1:]], os.environ, setsigmask=set(QUIT_SIGNALS),
                            setsigdef={signal.SIGPIPE, signal.SIGXFSZ})
    # A signal that came meanwhile is handed on now.
    signal.pthread_sigmask(signal.SIG_UNBLOCK, QUIT_SIGNALS)
    # Interrupted waits go on by themselves, after the handler has run.
    _, status = os.waitpid(child, 0)
    if os.WIFSIGNALED(status):
        ended_by = os.WTERMSIG(status)
        if handed and ended_by == STAND_INS[handed[0]]:
            ended_by = handed[0]
        return 128 + ended_by
    return os.WEXITSTATUS(status)


if __name__ == "__main__":
    try:
        # At once: Python's own ending puts the default handlers back, and a
        # signal then would end this process in place of the script's status.
        os._exit(main())
    except KeyboardInterrupt:
        # SIGINT before its handler was in place: nothing was started yet.
        os._exit(128 + signal.SIGINT)
