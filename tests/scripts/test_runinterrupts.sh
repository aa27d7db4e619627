#!/usr/bin/env bash
# The run scripts' waits under a quit signal sent again and again (Ctrl+C held
# down, `kill` of SIGTERM or SIGHUP in a loop at the run's process group): a
# script started the way run-built.sh starts itself (run-supervisor.py) waits
# for its program, which the first signal ends, and then for one short child
# after another beside a long one, as the run script waits for its display and
# its helpers, while its process group gets the signal as fast as it can be
# sent. Every wait ends with its child's status, the script hears of the signal
# once, as that signal, ends its program and its long child, removes its
# folder and ends with its own status. bash left to take the signals itself
# waits for good or crashes within a few hundred waits.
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
# The run's private folder, which its clean-up removes.
folder="$(mktemp -d "${TMPDIR:-/tmp}/qelinterrupts-run.XXXXXX")"
trap 'main_shell && rm -rf "$folder"' EXIT
# Each says so once it runs in its session, before the first signal comes,
# on a fifo of its own: on one they shared, the wait for the second could open
# it while the first still held it and end as that one closed it, and the
# signals would then reach the second in the run's process group, before it
# has a session of its own.
children=0
running() {
    local fifo="$folder/running.$((++children))"
    mkfifo "$fifo"
    "${own_session[@]}" sh -c 'echo >"$0" && exec sleep infinity' "$fifo" </dev/null &
    read -r <"$fifo"
}
# The display: ended with SIGTERM once the waits are done.
running
sibling=$!
# The program: the first signal ends it (forward_signal), while the
# script waits for it; the rest come while the script tidies up.
running
forwarded=$!
echo "started $sibling $forwarded $folder" >"$3"
program=0
wait_for "$forwarded" || program=$?
wrong=0
for ((i = 0; i < $2; i++)); do
    (exit 3) &
    child=$!
    status=0
    wait_for "$child" || status=$?
    ((status == 3)) || { echo "wait $i: status $status" && ((++wrong)); }
    /bin/true
done
end_child "$sibling"
echo "waited $i, $wrong wrong, program ended $program, interrupted by ${ending:-nothing}"
exit 5
SCRIPT

mkfifo "$work/events"
exec {events}<>"$work/events"
waits=300
for signal in INT TERM HUP; do
    QEL_RUN_SUPERVISED=1 python3 -I -S "$scripts/run-supervisor.py" "$work/waits.sh" "$scripts/run-signals.sh" \
        "$waits" "$work/events" >"$work/out" 2>&1 &
    run=$!
    IFS= read -r -t "$bound" -u "$events" started sibling program folder ||
        fail "$signal: the script did not start within $bound s"
    # Until the script has ended: then its group is gone.
    (while kill -s "$signal" -- "-$run" 2>/dev/null; do /bin/true; done) &
    interrupts=$!

    sleep "$bound" &
    timer=$!
    status=0
    ended=""
    wait -n -p ended "$run" "$timer" || status=$?
    kill -KILL "$timer" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    [[ $ended == "$run" ]] || fail "$signal: the script did not end within $bound s under the signals"
    kill "$interrupts" 2>/dev/null || true
    wait "$interrupts" || true
    interrupts=""
    ! kill -0 -- "-$run" 2>/dev/null || fail "$signal: processes of the script are left: $(ps -o pid=,args= -g "$run")"
    run=""
    ((status == 5)) || fail "$signal: exit status $status, the script's was 5"
    last="$(tail -n 1 "$work/out")"
    # The program ended by the one SIGTERM that the script sent it.
    [[ $last == "waited $waits, 0 wrong, program ended 143, interrupted by $signal" ]] ||
        fail "$signal: the script's waits: $last"
    for pid in "$sibling" "$program"; do
        ! kill -0 "$pid" 2>/dev/null || fail "$signal: the script's child $pid is left: $(ps -o args= -p "$pid")"
    done
    [[ ! -e $folder ]] || fail "$signal: the script's folder is left"
    echo "$signal: $last"
done
echo "passed"
