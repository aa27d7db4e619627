#!/usr/bin/env bash
# Runs a command in a private network namespace that has only loopback, so that
# network discovery (UDP broadcasts on every interface) cannot leave the machine
# and fixed ports do not collide between parallel runs. QEL_PRIVATE_NETWORK=1
# tells the command that it is isolated; tests that broadcast skip without it.
set -euo pipefail
if [[ "${QEL_PRIVATE_NETWORK:-}" != 1 && "$(id -u)" == 0 ]] && command -v unshare >/dev/null \
    && unshare -n true 2>/dev/null; then
    exec unshare -n -- env QEL_PRIVATE_NETWORK=1 bash -c 'ip link set lo up && exec "$@"' netns-exec "$@"
fi
exec "$@"
