#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh release   optimised build in build/release
#   scripts/build.sh asan      build with AddressSanitizer and UBSan in build/asan (what the tests use)
#   scripts/build.sh <flavour> <target>...   only those targets and what they need
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"
targets=("${@:2}")
build="$root/build/$flavour"

case "$flavour" in
    release) args=(-DCMAKE_BUILD_TYPE=Release -DQEL_SANITIZE=OFF -DQEL_BUILD_TESTS=OFF) ;;
    asan) args=(-DCMAKE_BUILD_TYPE=Asan -DQEL_SANITIZE=ON) ;;
    *) echo "unknown flavour $flavour" >&2; exit 2 ;;
esac

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
jobs="${QEL_JOBS:-$(nproc)}"

# Configuring again is quick when nothing changed and picks up new options.
cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs" ${targets[@]+--target "${targets[@]}"}
