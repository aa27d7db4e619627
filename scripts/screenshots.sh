#!/usr/bin/env bash
# Walks the user interface in a virtual X server (the UI tests of the real program) and
# leaves a screenshot of every screen in build/asan/screenshots.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" asan
cd "$root/build/asan"
ctest -R '^tst_ui(mainpath|readoutloss|german)$' --output-on-failure
echo "Screenshots: $root/build/asan/screenshots"
ls "$root/build/asan/screenshots"
