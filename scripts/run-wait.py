#!/usr/bin/env python3
"""The waits of a run script under run-supervisor.py, each of which a quit
signal ends at any moment.

The supervisor takes the quit signals in the script's place and tells of the
first one on a socket whose other end the script and its children inherit
(QEL_RUN_ENDING_FD): from then on it is readable, with the signal's name. The
script itself gets no signal, so that bash never runs a trap in the middle of
one of its own steps; it learns of the signal when it asks, and every wait
here ends as the signal comes. What a wait prints tells the script why it
ended.

    run-wait.py ending                        the signal's name, if one came
                                              (status 0), else status 1
    run-wait.py child <pid> [any|end]         waits for the process to end
                                              ("ended"), or with `any` for a
                                              signal too (its name)
    run-wait.py line <file> <pid> <pattern> <seconds>
        follows the file until a line matches the pattern ("line <line>"):
        status 1 when the process ends first or the seconds pass, 3 with the
        signal's name when a signal came first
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
            if process is None or process in ready or left <= 0:
                # What the process wrote before it ended counts.
                try:
                    with open(path, "rb") as written:
                        found = matching(written.read().decode("utf-8", "replace"))
                except OSError:
                    found = None
                if found is not None:
                    print("line " + found)
                    return 0
                return 1
    finally:
        follower.kill()
        follower.wait()


def main(arguments):
    ending = ending_socket()
    if arguments[:1] == ["ending"]:
        name = signal_name(ending)
        if name:
            print(name)
            return 0
        return 1
    if arguments[:1] == ["child"] and len(arguments) in (2, 3):
        return wait_child(int(arguments[1]), arguments[2] if len(arguments) == 3 else "any", ending)
    if arguments[:1] == ["line"] and len(arguments) == 5:
        return wait_line(arguments[1], int(arguments[2]), arguments[3], float(arguments[4]), ending)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
