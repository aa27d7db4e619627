#!/usr/bin/env python3
"""The waits of a run script under run-supervisor.py, each of which a quit
signal ends at any moment.

The supervisor takes the quit signals in the script's place and tells of the
first one on a socket whose other end the script and its children inherit
(QEL_RUN_ENDING_FD): from then on it is readable, with the signal's name. The
script itself gets no signal, so that bash never runs a trap in the middle of
one of its own steps; it learns of the signal when it asks, and every wait
here ends as the signal comes. What a wait prints, always one line, tells the
script why it ended: a wait that printed nothing has failed.

    run-wait.py ending                        the signal's name, if one came
                                              (status 0), else "none" and
                                              status 1
    run-wait.py child <pid> [any|end]         waits for the process to end
                                              ("ended"), or with `any` for a
                                              signal too (its name)
    run-wait.py line <file> <pid> <pattern> <seconds>
        follows the file until a line matches the pattern ("line <line>"):
        "none" and status 1 when the process ends first or the seconds pass,
        3 with the signal's name when a signal came first; nothing and
        status 4 when the file can no longer be followed
    run-wait.py check                         "fits" (status 0) where this
                                              Python can wait for a process,
                                              else the reason (status 1)

The waits take os.pidfd_open: Python 3.9 or newer, on Linux 5.3 or newer.
This file keeps to what older Pythons read, so that `check` names one.
"""
import os
import re
import select
import socket
import subprocess
import sys
import time


def ending_socket():
    fd = os.environ.get("QEL_RUN_ENDING_FD", "")
    if not fd.isdigit():
        return None
    try:
        return socket.socket(fileno=int(fd))
    except OSError:
        return None


def signal_name(ending):
    """The signal's name, if one came."""
    if ending is None:
        return None
    try:
        got = ending.recv(16, socket.MSG_PEEK | socket.MSG_DONTWAIT)
    except (BlockingIOError, InterruptedError):
        return None
    except OSError:
        return None
    return got.decode("ascii", "replace").strip() or None


def open_process(pid):
    """A descriptor that turns readable when the process ends, or None when it
    has ended (and been waited for) already."""
    try:
        return os.pidfd_open(pid)
    except ProcessLookupError:
        return None


def wait_child(pid, mode, ending):
    process = open_process(pid)
    watched = [process] if process is not None else []
    if mode == "any" and ending is not None:
        watched.append(ending.fileno())
    while process is not None:
        name = signal_name(ending) if mode == "any" else None
        if name:
            print(name)
            return 0
        ready, _, _ = select.select(watched, [], [])
        if process in ready:
            break
    print("ended")
    return 0


def wait_line(path, pid, pattern, seconds, ending):
    matcher = re.compile(pattern)
    deadline = time.monotonic() + seconds
    process = open_process(pid)

    def matching(text):
        for line in text.splitlines():
            if matcher.search(line):
                return line
        return None

    # tail follows the file as it grows, without polling it.
    follower = subprocess.Popen(["tail", "-n", "+1", "-f", path], stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        buffered = b""
        while True:
            name = signal_name(ending)
            if name:
                print(name)
                return 3
            watched = [follower.stdout]
            if process is not None:
                watched.append(process)
            if ending is not None:
                watched.append(ending.fileno())
            left = deadline - time.monotonic()
            ready = select.select(watched, [], [], max(left, 0))[0] if left > 0 else []
            stopped = False
            if follower.stdout in ready:
                chunk = os.read(follower.stdout.fileno(), 65536)
                buffered += chunk
                *lines, buffered = buffered.split(b"\n")
                found = matching(b"\n".join(lines).decode("utf-8", "replace"))
                if found is not None:
                    print("line " + found)
                    return 0
                if chunk:
                    continue
                # tail has ended (it failed, or was killed): nothing follows
                # the file any more, and the select above would return at
                # once, again and again, until the seconds pass.
                stopped = True
            if stopped or process is None or process in ready or left <= 0:
                # What the process wrote before it ended counts.
                try:
                    with open(path, "rb") as written:
                        found = matching(written.read().decode("utf-8", "replace"))
                except OSError:
                    found = None
                if found is not None:
                    print("line " + found)
                    return 0
                if stopped:
                    print("run-wait.py: tail stopped following " + path, file=sys.stderr)
                    return 4
                print("none")
                return 1
    finally:
        follower.kill()
        follower.wait()


def check():
    """Whether this Python can wait for a process here: where os.pidfd_open
    is missing or refused (an older Python or Linux, a container that forbids
    the call), every wait of the run would fail."""
    if not hasattr(os, "pidfd_open"):
        print("Python %d.%d.%d has no os.pidfd_open" % sys.version_info[:3])
        return 1
    try:
        os.close(os.pidfd_open(os.getpid()))
    except OSError as error:
        print("os.pidfd_open fails here: %s" % error.strerror)
        return 1
    print("fits")
    return 0


def main(arguments):
    if arguments == ["check"]:
        return check()
    ending = ending_socket()
    if arguments[:1] == ["ending"]:
        name = signal_name(ending)
        if name:
            print(name)
            return 0
        print("none")
        return 1
    if arguments[:1] == ["child"] and len(arguments) in (2, 3):
        return wait_child(int(arguments[1]), arguments[2] if len(arguments) == 3 else "any", ending)
    if arguments[:1] == ["line"] and len(arguments) == 5:
        return wait_line(arguments[1], int(arguments[2]), arguments[3], float(arguments[4]), ending)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
