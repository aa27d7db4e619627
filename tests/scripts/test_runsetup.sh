#!/usr/bin/env bash
# The steps of the run script (scripts/run.sh) before the program: the set-up
# asks the package database once for all packages, and SIGINT while the set-up
# or the build runs ends the run with status 130 and starts nothing more. The
# run script and the set-up are the project's own, in a copy of the scripts
# folder; the build, the start and the package database come from stand-ins
# that report each step.
#   test_runsetup.sh <scripts folder>
set -euo pipefail
# Job control: the run gets a process group of its own, as in a terminal.
set -m
scripts="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelsetup.XXXXXX")"
bound=$((120 * ${QEL_TEST_TIME_FACTOR:-1}))
run=""
cleanup() {
    [[ $BASHPID == "$$" ]] || return 0
    [[ -z $run ]] || kill -KILL -- "-$run" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$work/root/scripts" "$work/path"
cp "$scripts/run.sh" "$scripts/setup.sh" "$scripts/packages.txt" "$work/root/scripts/"
# Each stand-in writes its step to the steps file; the one named by
# QEL_TEST_BLOCK then says so on the fifo and waits for a line on the go fifo
# or an interrupt, which ends it with a failure status, not by the signal, as
# a program that tidies up first does. The line is read by a child that the
# stand-in waits for: a signal that comes just before a read of the shell's own
# would be noted and the read would block all the same, where `wait` returns.
for standin in "$work/path/dpkg-query" "$work/root/scripts/build.sh"; do
    cat >"$standin" <<'STANDIN'
#!/usr/bin/env bash
step="$(basename "$0" .sh)"
echo "$step $*" >>"$QEL_TEST_STEPS"
echo "$$" >"$QEL_TEST_STEPS.$step"
if [[ ${QEL_TEST_BLOCK:-} == "$step" ]]; then
    read -r _ <"$QEL_TEST_GO" &
    reader=$!
    trap 'kill "$reader"; echo "$step ended on INT" >>"$QEL_TEST_STEPS"; exit 2' INT
    trap 'kill "$reader"; echo "$step ended on TERM" >>"$QEL_TEST_STEPS"; exit 2' TERM
    echo blocked >"$QEL_TEST_FIFO"
    wait "$reader"
fi
[[ $step != dpkg-query ]] || exec /usr/bin/dpkg-query "$@"
STANDIN
done
cat >"$work/root/scripts/run-built.sh" <<'STANDIN'
#!/usr/bin/env bash
echo "run-built ${1#$QEL_TEST_ROOT/}" >>"$QEL_TEST_STEPS"
STANDIN
chmod +x "$work/path/dpkg-query" "$work/root/scripts/build.sh" "$work/root/scripts/run-built.sh"
mkfifo "$work/fifo" "$work/go"
exec {fifo}<>"$work/fifo" {go}<>"$work/go"

# Runs the copied run script; `status` is its exit status, `steps` the names of
# the steps it took, on one line, and `stages` the same with repeated steps once.
# With a step to block in, SIGINT comes once that step has begun: to the run's
# process group as the terminal sends Ctrl+C ("group"), or to the script alone
# as a program in between relays it ("script"; the step then goes on to its end).
run_script() {
    local block="$1" how="${2:-}" timer ended="" line
    : >"$work/steps"
    env PATH="$work/path:$PATH" QEL_TEST_STEPS="$work/steps" QEL_TEST_FIFO="$work/fifo" \
        QEL_TEST_GO="$work/go" QEL_TEST_BLOCK="$block" QEL_TEST_ROOT="$work/root" \
        "$work/root/scripts/run.sh" >"$work/run.out" 2>&1 &
    run=$!
    if [[ -n $block ]]; then
        IFS= read -r -t "$bound" -u "$fifo" line || fail "$block: the step did not begin within $bound s"
        if [[ $how == group ]]; then
            kill -INT -- "-$run"
        elif [[ $how == term ]]; then
            # SIGTERM to the script alone: the step is not let go on.
            kill -TERM "$run"
        else
            kill -INT "$run"
            echo go >&"$go"
        fi
    fi
    sleep "$bound" &
    timer=$!
    status=0
    wait -n -p ended "$run" "$timer" || status=$?
    kill -KILL "$timer" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    [[ $ended == "$run" ]] || fail "${block:-no interrupt}: the run did not end within $bound s"
    run=""
    steps="$(cut -d' ' -f1 "$work/steps" | tr '\n' ' ')"
    stages="$(cut -d' ' -f1 "$work/steps" | uniq | tr '\n' ' ')"
}

# Without an interrupt: one question to the package database, then the build
# of the optimised program and its start.
run_script ""
[[ $status == 0 ]] || fail "the run ended with status $status: $(cat "$work/run.out")"
[[ $steps == "run-built dpkg-query build run-built " ]] || fail "steps of a run: $steps"
grep -qx "build release" "$work/steps" && grep -qx "run-built build/release/bin" "$work/steps" ||
    fail "the run does not start the optimised build: $(cat "$work/steps")"

#   step      SIGINT to  steps taken up to it
cases=(
    "dpkg-query group     run-built dpkg-query"
    "dpkg-query script    run-built dpkg-query"
    "build      group     run-built dpkg-query build"
    "build      script    run-built dpkg-query build"
)
for each in "${cases[@]}"; do
    read -r block how expected <<<"$each"
    run_script "$block" "$how"
    [[ $status == 130 ]] || fail "SIGINT in $block to the $how: status $status, expected 130"
    [[ $stages == "$expected " ]] || fail "SIGINT in $block to the $how: the run went on: $stages"
done

# SIGTERM to the script alone while it builds (kill, a service manager): the
# build ends with it, at once, and nothing more starts.
run_script build term
[[ $status == 143 ]] || fail "SIGTERM in the build: status $status, expected 143"
# The build's process ends with the run (its own note of the signal may be cut
# short by it); left alone it would wait for its go line for ever.
built="$(cat "$work/steps.build")"
for ((tick = 0; tick < bound * 10; ++tick)); do
    kill -0 "$built" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$built" 2>/dev/null || fail "SIGTERM in the build: the build ran on: $(cat "$work/steps")"
[[ $stages == "run-built dpkg-query build " ]] || fail "SIGTERM in the build: the run went on: $stages"
echo "PASS"
