#!/usr/bin/env bash
# The run scripts' waits under Ctrl+C held down: a script started the way
# run-built.sh starts itself (run-supervisor.py) waits for its program, which
# the first interrupt ends, and then for one short child after another beside
# a long one, as the run script waits for its display and its helpers, while
# its process group gets SIGINT as fast as it can be sent. Every wait ends with its child's status, the script hears of
# the interrupt once, as SIGINT, and ends with its own status. bash left to
# take the signals itself waits for good or crashes within a few hundred waits.
#   test_runinterrupts.sh <scripts folder>
set -euo pipefail
# Job control: the script gets a process group of its own, as in a terminal.
set -m
scripts="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelinterrupts.XXXXXX")"
bound=$((120 * ${QEL_TEST_TIME_FACTOR:-1}))
run=""
interrupts=""
cleanup() {
    [[ $BASHPID == "$$" ]] || return 0
    [[ -z $interrupts ]] || kill "$interrupts" 2>/dev/null || true
    [[ -z $run ]] || kill -KILL -- "-$run" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [[ ! -s $work/out ]] || { echo "--- its output" >&2; tail -n 20 "$work/out" >&2; }
    exit 1
}

cat >"$work/waits.sh" <<'SCRIPT'
source "$1"
sleep infinity </dev/null &
sibling=$!
# The program: the first interrupt ends it (forward_signal), while the
# script waits for it; the rest come while the script tidies up.
sleep infinity </dev/null &
forwarded=$!
echo started >"$3"
wait_for "$forwarded" || true
wrong=0
for ((i = 0; i < $2; i++)); do
    (exit 3) &
    child=$!
    status=0
    wait_for "$child" || status=$?
    ((status == 3)) || { echo "wait $i: status $status" && ((++wrong)); }
    /bin/true
done
kill "$sibling"
echo "waited $i, $wrong wrong, interrupted by ${ending:-nothing}"
exit 5
SCRIPT

mkfifo "$work/events"
exec {events}<>"$work/events"
waits=300
QEL_RUN_SUPERVISED=1 python3 -I -S "$scripts/run-supervisor.py" "$work/waits.sh" "$scripts/run-signals.sh" \
    "$waits" "$work/events" >"$work/out" 2>&1 &
run=$!
IFS= read -r -t "$bound" -u "$events" started || fail "the script did not start within $bound s"
# Until the script has ended and been waited for: then its group is gone.
(while kill -INT -- "-$run" 2>/dev/null; do /bin/true; done) &
interrupts=$!

sleep "$bound" &
timer=$!
status=0
ended=""
wait -n -p ended "$run" "$timer" || status=$?
kill -KILL "$timer" 2>/dev/null || true
wait "$timer" 2>/dev/null || true
[[ $ended == "$run" ]] || fail "the script did not end within $bound s under the interrupts"
run=""
wait "$interrupts" || true
interrupts=""
((status == 5)) || fail "exit status $status, the script's was 5"
last="$(tail -n 1 "$work/out")"
[[ $last == "waited $waits, 0 wrong, interrupted by INT" ]] || fail "the script's waits: $last"
echo "passed: $last"
