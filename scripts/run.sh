#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it headless
# (the QML user interface is not part of this build yet), together with the
# reader emulator, which the program finds by network discovery and binds as
# its reader. As root both run in a private network namespace that has only
# loopback, because discovery broadcasts on every interface.
#   QEL_NO_EMULATOR=1 scripts/run.sh     start the program alone
# Arguments go to the program, e.g. a workspace file to load.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$root/cmake/netns-exec.sh" "$root/scripts/run-inner.sh" "$root/build/release/bin" "$@"
