#!/usr/bin/env python3
"""Whether an X server's socket file takes connections (status 0): one that a
killed server left behind refuses them (status 1).

    xvfb-answers.py <socket file>
"""
import socket
import sys


def main():
    client = socket.socket(socket.AF_UNIX)
    client.settimeout(10)
    try:
        client.connect(sys.argv[1])
    except OSError:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
