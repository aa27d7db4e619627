#!/usr/bin/env python3
"""Runs an X server for xvfb-exec.sh, in the process that keeps the script's
id (the lock file of the display holds it): writes the display number to the
caller's descriptor once the server listens, hands SIGTERM, SIGINT and SIGHUP
on to the server, and never lets it outlive this process. When it has ended,
the lock file goes, and the status is the server's (a server that a signal
ended ends this process with that signal); when it ended before it listened,
the script starts anew with the next number.

    xvfb-serve.py <script> <tries so far> <display number> <lock file>
                  <caller's descriptor> Xvfb :<number> [the script's arguments]
"""
import ctypes
import os
import signal
import subprocess
import sys


def main():
    script, tries, number, lock, caller = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], int(sys.argv[5])
    command = sys.argv[6:]
    came = []
    server = []

    def on_signal(signum, _frame):
        came.append(signum)
        if server:
            server[0].send_signal(signum)

    for each in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(each, on_signal)
    parent = os.getpid()
    libc = ctypes.CDLL(None, use_errno=True)

    def orphaned_ends():
        # PR_SET_PDEATHSIG
        libc.prctl(1, signal.SIGTERM, 0, 0, 0)
        if os.getppid() != parent:
            os._exit(1)

    readable, writable = os.pipe()
    command[command.index("-displayfd") + 1] = str(writable)
    server.append(subprocess.Popen(command, pass_fds=(writable,), preexec_fn=orphaned_ends))
    os.close(writable)
    for signum in came:
        server[0].send_signal(signum)
    written = b""
    while not written.endswith(b"\n"):
        chunk = os.read(readable, 64)
        if not chunk:
            break
        written += chunk
    os.close(readable)
    if written.endswith(b"\n"):
        os.write(caller, written)
        if caller > 2:
            os.close(caller)
    status = server[0].wait()
    try:
        with open(lock) as held:
            ours = held.read().strip() == str(os.getpid())
        if ours:
            os.remove(lock)
    except OSError:
        pass
    if not written.endswith(b"\n") and not came:
        os.environ["QEL_XVFB_FROM"] = str(number + 1)
        os.environ["QEL_XVFB_TRIES"] = str(tries + 1)
        os.execv(script, [script] + sys.argv[8:])
    ended = -status if status < 0 else (came[0] if came and not written.endswith(b"\n") else 0)
    if ended:
        signal.signal(ended, signal.SIG_DFL)
        signal.pthread_sigmask(signal.SIG_UNBLOCK, {ended})
        os.kill(os.getpid(), ended)
    os._exit(status)


if __name__ == "__main__":
    main()
