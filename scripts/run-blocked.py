#!/usr/bin/env python3
"""Runs a program with SIGINT, SIGTERM and SIGHUP blocked: the mask and the
signals pending survive exec, so a signal that comes while the program loads
waits until it lets them through with its handler in place. The shell cannot
block a signal for its child. SIGPIPE and SIGXFSZ, which Python ignores for
itself, go back to their defaults, as a shell hands them on.

    run-blocked.py <program path> [arguments]
"""
import os
import signal
import sys


def main():
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM, signal.SIGHUP})
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    os.execv(sys.argv[1], sys.argv[1:])


if __name__ == "__main__":
    main()
