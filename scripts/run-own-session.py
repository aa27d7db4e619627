#!/usr/bin/env python3
"""Runs a command in a session of its own, with the quit signals let through:
for a child that a run script ends with SIGTERM, which would otherwise inherit
them blocked from a script under run-supervisor.py and never end, and which a
flood of signals at the run's process group must not reach. SIGPIPE and
SIGXFSZ, which Python ignores for itself, go back to their defaults. The
supervisor's socket (QEL_RUN_ENDING_FD) is not handed on.

    run-own-session.py <command> [arguments]
"""
import os
import signal
import sys


def main():
    fd = os.environ.pop("QEL_RUN_ENDING_FD", "")
    if fd.isdigit():
        os.close(int(fd))
    os.setsid()
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGINT, signal.SIGTERM, signal.SIGHUP})
    os.execvp(sys.argv[1], sys.argv[1:])


if __name__ == "__main__":
    main()
