#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it together
# with the reader emulator, which the program finds by network discovery and
# binds as its reader. As root both run in a private network namespace that has
# only loopback, because discovery broadcasts on every interface.
#   scripts/run.sh                  the window where an X display is available
#                                   (DISPLAY), headless otherwise
#   QEL_VNC=1 scripts/run.sh        the window on a virtual X server, served over
#                                   VNC with a password on 127.0.0.1:5900
#                                   (QEL_VNC_PORT to choose another port,
#                                   QEL_VNC_PASSWORD_FILE for a password file made
#                                   with `x11vnc -storepasswd`; without one a
#                                   password is made and printed)
#   QEL_HEADLESS=1 scripts/run.sh   headless even where a display is available
#   QEL_NO_EMULATOR=1 scripts/run.sh  the program alone
# Arguments go to the program, e.g. a workspace file to load. Ctrl+C, SIGTERM
# and SIGHUP end all: the program first, its display last.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Ctrl+C reaches the step in the foreground too; the run ends with that step,
# whatever the step's status, and starts nothing more. SIGTERM and SIGHUP to
# the script alone end the build as well (below); the set-up, which may ask
# for a password in the terminal, ends first.
build=""
end_run() {
    trap '' INT TERM HUP
    if [[ -n $build ]]; then
        kill -s "$1" -- "-$build" 2>/dev/null || true
        wait "$build" 2>/dev/null || true
    fi
    exit $((128 + $(kill -l "$1")))
}
trap 'end_run INT' INT
trap 'end_run TERM' TERM
trap 'end_run HUP' HUP
# Settings that cannot work are refused before the set-up and the build.
"$root/scripts/run-built.sh" --check
"$root/scripts/setup.sh"
# The build runs in a process group of its own, which a signal ends whole: the
# compilers would otherwise run on to the build's end. The wait for it ends as
# the signal comes.
set -m
"$root/scripts/build.sh" release &
build=$!
set +m
wait "$build"
build=""
exec "$root/scripts/run-built.sh" "$root/build/release/bin" "$@"
