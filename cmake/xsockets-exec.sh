#!/usr/bin/env bash
# Runs a command with a folder of X server sockets of its own: a mount
# namespace with an empty file system over /tmp/.X11-unix. An X server started
# under it puts its socket file there and nowhere else, so that no X server of
# another namespace or user can replace that file or answer the command's
# clients in place of it, and it removes no other server's file when it ends.
# Clients in a network namespace of their own (the program of scripts/run.sh)
# reach their X server only through that file. Needs root and unshare (and a
# root folder that is a mount point); elsewhere the command runs as it is.
# QEL_PRIVATE_X_SOCKETS=1 tells the command that its folder is private.
set -euo pipefail
if [[ "$(id -u)" == 0 ]] && command -v unshare >/dev/null && unshare -m --propagation private true 2>/dev/null; then
    # The folder as X servers make it where none is: root's, open to all, sticky.
    [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
    exec unshare -m --propagation private -- env QEL_PRIVATE_X_SOCKETS=1 bash -c \
        'mount -t tmpfs -o mode=1777,size=256k qel-x11-unix /tmp/.X11-unix && exec "$@"' xsockets-exec "$@"
fi
exec env -u QEL_PRIVATE_X_SOCKETS "$@"
