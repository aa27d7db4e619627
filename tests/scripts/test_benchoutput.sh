#!/usr/bin/env bash
# A benchmark prints its figures and nothing else: no line of the program's log
# between its header and its figures.
#   test_benchoutput.sh <benchmark> [arguments]  every line must be one of its own
set -euo pipefail
out="$("$@" 2>&1)" || { echo "FAIL: status $?: $out" >&2; exit 1; }
# The soak's lines: one per quarter, the time per readout and the figures.
stray="$(grep -Ev '^(readout +[0-9]+: rss +[0-9]+ KiB, +[0-9]+ open descriptors|[0-9]+ readouts, [0-9.]+ ms per readout|figure [a-z-]+ -?[0-9]+)$' <<<"$out" || true)"
[[ -z $stray ]] || { echo "FAIL: lines that are not the benchmark's:" >&2; echo "$stray" >&2; exit 1; }
grep -q '^figure rss-growth-kib ' <<<"$out" || { echo "FAIL: no figures: $out" >&2; exit 1; }
echo "PASS"
