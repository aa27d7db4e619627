#!/usr/bin/env bash
# Builds the optimised program and runs every benchmark once, each printing its
# figures and, where it has one, the ratio to its floor measured in the same run.
# Those that run network discovery (the program with its driver plug-in, the
# emulator's discovery answers) run in a private network namespace with only
# loopback, like the tests.
#   scripts/bench.sh            all of them
#   scripts/bench.sh NAME...    only these (e.g. bench_roundtrip)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Ctrl+C ends the script with the step it interrupted: nothing more starts.
trap 'exit 130' INT
"$root/scripts/build.sh" release
bin="$root/build/release/bin"

# Settings and logs of the runs stay out of the user's home.
home="$(mktemp -d "${TMPDIR:-/tmp}/qelbench.XXXXXX")"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

isolated=(bench_startup bench_kineticsoak bench_discoverycrowd)
all=(bench_formula bench_curvefit bench_workspacefile bench_hostilefiles bench_roundtrip bench_discoverycrowd bench_startup bench_kineticsoak)
selected=("$@")
[[ ${#selected[@]} -gt 0 ]] || selected=("${all[@]}")

status=0
for name in "${selected[@]}"; do
    echo "== $name"
    command=("$bin/$name")
    if [[ " ${isolated[*]} " == *" $name "* ]]; then
        command=("$root/cmake/netns-exec.sh" "${command[@]}")
    fi
    if ! "${command[@]}"; then
        echo "== $name failed" >&2
        status=1
    fi
done
exit "$status"
