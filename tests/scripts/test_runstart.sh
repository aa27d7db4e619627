#!/usr/bin/env bash
# One quit signal at a moment of a VNC run's start (while Xvfb comes up, while
# x11vnc comes up, while the program starts): the run ends, with the signal's
# status while the program has not started yet and with the program's once it
# has, and leaves nothing behind: no process of its own, no X server, no VNC
# server, no folder with the cookie and the password. The moments are the
# steps of the start seen as they happen (the run's folder made, the display
# number written, x11vnc listening, the program started) and spread offsets
# after the folder appeared.
#   test_runstart.sh <run-built.sh>
set -euo pipefail
set -m
runner="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelrunstart.XXXXXX")"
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
    for log in "$work"/out "$work"/err; do
        [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    exit 1
}
port=5923

# Stand-ins for the program and the emulator: the program says when it has
# started and ends with 0 on SIGTERM, as the real one does.
mkdir -p "$work/bin" "$work/tmp"
cat >"$work/bin/Kelvor96App" <<'STANDIN'
#!/usr/bin/env bash
exec python3 -I -S -c 'import os, signal, sys
signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
signal.signal(signal.SIGHUP, lambda *_: os._exit(0))
with open(sys.argv[1] + "/started", "w") as started:
    started.write("%d\n" % os.getpid())
signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGTERM, signal.SIGHUP})
while True:
    signal.pause()' "$QEL_TEST_WORK"
STANDIN
cat >"$work/bin/qel-reader-emulator" <<'STANDIN'
#!/bin/sh
exec sleep infinity
STANDIN
chmod +x "$work/bin/Kelvor96App" "$work/bin/qel-reader-emulator"

# The X server with the given cookie file, as in test_run.sh.
xvfb_left() {
    local cmdline words
    for cmdline in /proc/[0-9]*/cmdline; do
        words=()
        { mapfile -d '' words <"$cmdline"; } 2>/dev/null || continue
        [[ "${words[*]} " != "Xvfb "*" -auth $1/"* ]] || return 0
    done
    return 1
}
listening() {
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

# Waits until the condition holds (looked at without a pause: the signal must
# come at that moment), or the run has ended.
until_seen() {
    local deadline=$((SECONDS + bound))
    until eval "$1"; do
        kill -0 "$run" 2>/dev/null || return 1
        ((SECONDS < deadline)) || fail "$name: not seen within $bound s: $1"
    done
}
folder() { compgen -G "$work/tmp/qelvnc.*" >/dev/null; }
display_written() { [[ -s $(compgen -G "$work/tmp/qelvnc.*")/display ]] 2>/dev/null; }
vnc_listening() { grep -qs "^PORT=" "$(compgen -G "$work/tmp/qelvnc.*")/x11vnc.out"; }
program_started() { [[ -s $work/started ]]; }

moments=(folder display_written vnc_listening program_started)
# Offsets after the folder appeared, in hundredths of a second, spread over
# the start on a quiet machine.
for offset in $(seq 0 2 40); do
    moments+=("offset-$offset")
done
count=0
for moment in "${moments[@]}"; do
    for signal in TERM HUP INT; do
        name="$signal at $moment"
        rm -rf "$work/tmp/"* "$work/started"
        mkdir -p "$work/home"
        TMPDIR="$work/tmp" HOME="$work/home" QEL_TEST_WORK="$work" QEL_VNC=1 QEL_VNC_PORT=$port \
            "$runner" "$work/bin" >"$work/out" 2>"$work/err" &
        run=$!
        if [[ $moment == offset-* ]]; then
            until_seen folder || true
            offset="${moment#offset-}"
            sleep "$((offset / 100)).$(printf '%02d' $((offset % 100)))"
        else
            until_seen "$moment" || fail "$name: the run ended before the moment came"
        fi
        # Ctrl+C reaches the run's process group, the others the script.
        if [[ $signal == INT ]]; then kill -INT -- "-$run"; else kill -s "$signal" "$run"; fi
        sleep "$bound" &
        timer=$!
        status=0
        ended=""
        wait -n -p ended "$run" "$timer" || status=$?
        kill -KILL "$timer" 2>/dev/null || true
        wait "$timer" 2>/dev/null || true
        [[ $ended == "$run" ]] || fail "$name: the run did not end within $bound s"
        if program_started; then
            expected=0
        else
            expected=$((128 + $(kill -l "$signal")))
        fi
        [[ $status == "$expected" ]] || fail "$name: exit status $status, expected $expected"
        ! grep -q "did not start\|does not serve\|would not reach" "$work/err" ||
            fail "$name: a false reason: $(cat "$work/err")"
        ! kill -0 -- "-$run" 2>/dev/null || fail "$name: processes of the run are left: $(ps -o pid=,args= -g "$run")"
        run=""
        ! folder || fail "$name: the run's folder with the cookie and the password is left"
        ! xvfb_left "$work/tmp" || fail "$name: Xvfb is left running"
        ! listening || fail "$name: x11vnc is left running"
        count=$((count + 1))
    done
done
echo "PASS ($count starts)"
