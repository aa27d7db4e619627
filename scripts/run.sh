#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it.
# Without a display it starts headless. The driver plug-in searches the network
# for readers, so as root the program runs in a private network namespace that
# has only loopback.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
app="$root/build/release/bin/Kelvor96App"
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    args=(--headless "${args[@]}")
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
exec "$root/cmake/netns-exec.sh" "$app" "${args[@]}"
