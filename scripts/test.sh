#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Ctrl+C ends the script with the step it interrupted: nothing more starts.
trap 'exit 130' INT
"$root/scripts/setup.sh"
"$root/scripts/build.sh" asan
cd "$root/build/asan"
ctest --output-on-failure --parallel "${QEL_JOBS:-$(nproc)}" "$@"
