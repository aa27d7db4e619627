#!/usr/bin/env bash
# Walks the user interface's main path in a virtual X server (the UI test) and
# leaves a screenshot of every screen in build/asan/screenshots.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" asan
cd "$root/build/asan"
ctest -R '^tst_uimainpath$' --output-on-failure
echo "Screenshots: $root/build/asan/screenshots"
ls "$root/build/asan/screenshots"
