#!/usr/bin/env bash
# The tests with their full repetition counts: the cases that cost minutes on a
# busy machine (a million values in a file, 50 kills while saving, ...) repeat
# as often as they can, where the usual run (scripts/test.sh) repeats them less.
# Extra arguments go to ctest, e.g. `./scripts/test-full.sh -R tst_crashsafesave`.
set -euo pipefail
export QEL_TEST_FULL=1
exec "$(cd "$(dirname "$0")" && pwd)/test.sh" "$@"
