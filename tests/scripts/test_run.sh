#!/usr/bin/env bash
# The run script of the README (scripts/run.sh after its build, run-built.sh)
# with stand-ins for the program and the emulator that report their start and
# end, or with the real programs of a bin folder:
#   test_run.sh <run-built.sh>                 stand-ins: the display, signals, VNC
#   test_run.sh <run-built.sh> <bin folder> [case...]
#                                   the real program under VNC: each signal ends
#                                   it with its closing lines (cases below)
# A signal (Ctrl+C to the terminal's process group, SIGTERM or SIGHUP to the
# script) ends the program first and the display last, and the script waits
# for all; VNC mode gives the display a cookie only the user can read, keeps the
# password off every command line, says that it serves only once x11vnc listens
# and refuses a password file that is not there; runs and tests side by side,
# each from a network namespace of its own, never share a display.
set -euo pipefail
# Job control: every run of the script gets a process group of its own, as in
# a terminal, and does not start with SIGINT ignored.
set -m
runner="$1"
real_bin="${2:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelrun.XXXXXX")"
bound=$((120 * ${QEL_TEST_TIME_FACTOR:-1}))
runs=()

# Waits at most `bound` seconds for the run with the given process id to end;
# `status` is its exit status.
await_run() {
    local timer ended=""
    sleep "$bound" &
    timer=$!
    status=0
    wait -n -p ended "$1" "$timer" || status=$?
    # SIGKILL: a SIGTERM that reaches the timer while it is still the forked
    # shell, before it has become sleep, can be lost, and the wait below would
    # then last the whole bound.
    kill -KILL "$timer" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    [[ $ended == "$1" ]]
}

# Runs left by a failure are asked to end as a user would, then killed. Only
# in the test itself: a child forked but not yet turned into its command (the
# timer of await_run) has this trap for a moment.
cleanup() {
    [[ $BASHPID == "$$" ]] || return 0
    local pid
    for pid in "${runs[@]}"; do
        kill -0 "$pid" 2>/dev/null || continue
        kill -TERM "$pid"
        await_run "$pid" || true
        kill -KILL -- "-$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.out "$work"/*.err; do
        [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    exit 1
}
port=5917

# Every event of the stand-ins arrives as a line here.
mkfifo "$work/events"
exec {events}<>"$work/events"
next_event() {
    local line
    IFS= read -r -t "$bound" -u "$events" line || fail "no event within $bound s (expected: $1)"
    [[ $line == $1 ]] || fail "event '$line', expected '$1'"
    event="$line"
}
# The program and the emulator start side by side: `event` is the program's.
started() {
    local first second
    next_event "* started *"
    first="$event"
    next_event "* started *"
    second="$event"
    [[ $first == "emulator started --discovery" ]] || { second="$first" && first="$event"; }
    [[ $first == "emulator started --discovery" ]] || fail "the emulator did not start: $first, $second"
    [[ $second == $1 ]] || fail "program start '$second', expected '$1'"
    event="$second"
}

mkdir -p "$work/bin"
cat >"$work/bin/Kelvor96App" <<'STANDIN'
#!/usr/bin/env bash
# Stand-in program: tells its start and, on a signal, whether its display still
# answers as it ends; SIGUSR1 ends it on its own with status 3 (a closed window).
# The signals blocked as it starts are noted; then they are let through, as the
# program does once it has its handler (the shell cannot: it starts anew).
# SIGINT stays blocked: started in the background, the stand-in ignores it
# anyway, and a shell that lets it through does not withstand a flood of them.
if [[ -z ${QEL_TEST_UNBLOCKED:-} ]]; then
    while read -r key value; do
        [[ $key != SigBlk: ]] || echo "$value" >"$QEL_TEST_EVENTS.blocked"
        [[ $key != SigIgn: ]] || echo "$value" >"$QEL_TEST_EVENTS.ignored"
    done </proc/$$/status
    QEL_TEST_UNBLOCKED=1 exec "$QEL_TEST_PYTHON" -I -S -c 'import os, signal, sys
signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGTERM, signal.SIGHUP})
os.execv(sys.argv[1], sys.argv[1:])' "$0" "$@"
fi
ended() {
    # "there": the display answers its cookie and refuses a client without it,
    # so it is the run's own X server; "foreign": another one answers.
    local display=none
    if [[ -n ${DISPLAY:-} ]]; then
        display=gone
        if xdotool getdisplaygeometry >/dev/null 2>&1; then
            display=there
            XAUTHORITY=/dev/null xdotool getdisplaygeometry >/dev/null 2>&1 && display=foreign
        fi
    fi
    kill "$sleeper" 2>/dev/null
    wait "$sleeper"
    echo "program ended on $1 display $display" >"$QEL_TEST_EVENTS"
    exit "$2"
}
trap 'ended TERM 0' TERM
trap 'ended INT 0' INT
trap 'ended HUP 0' HUP
trap 'ended USR1 3' USR1
sleep infinity &
sleeper=$!
echo "program started $$ ${QEL_RUN_MODE:-} ${DISPLAY:-none} ${XAUTHORITY:-none} $*" >"$QEL_TEST_EVENTS"
while :; do wait "$sleeper"; done
STANDIN
cat >"$work/bin/qel-reader-emulator" <<'STANDIN'
#!/usr/bin/env bash
trap 'kill "$sleeper"; wait "$sleeper"; echo "emulator ended" >"$QEL_TEST_EVENTS"; exit 0' TERM
sleep infinity &
sleeper=$!
echo "emulator started $*" >"$QEL_TEST_EVENTS"
while :; do wait "$sleeper"; done
STANDIN
chmod +x "$work/bin/Kelvor96App" "$work/bin/qel-reader-emulator"
export QEL_TEST_EVENTS="$work/events"
# The stand-ins' Python, whatever python3 a run finds first on its PATH.
QEL_TEST_PYTHON=/usr/bin/python3
[[ -x $QEL_TEST_PYTHON ]] || QEL_TEST_PYTHON="$(command -v python3)"
export QEL_TEST_PYTHON

# Starts the run script in the background (a process group of its own); `run`
# is its process id. The command in `launcher`, if any, starts it.
launcher=()
start_run() {
    local name="$1"
    shift
    env "$@" "${launcher[@]}" "$runner" "${bin:-$work/bin}" >"$work/$name.out" 2>"$work/$name.err" &
    run=$!
    runs+=("$run")
}
# Waits for the run script and sets `status` to its exit status.
finish_run() {
    await_run "$run" || fail "the run script did not end within $bound s"
}

# A VNC server answers on the port with its banner.
listening() {
    (
        exec 3<>"/dev/tcp/127.0.0.1/$1" && IFS= read -r -t "$bound" -u 3 banner && [[ $banner == RFB* ]]
    ) 2>/dev/null
}

# The X server that reads the given cookie file. Command lines are read by the
# shell itself: a process forked for each of the machine's processes costs
# minutes on a busy machine.
xvfb_pid() {
    local cmdline arguments words
    for cmdline in /proc/[0-9]*/cmdline; do
        words=()
        { mapfile -d '' words <"$cmdline"; } 2>/dev/null || continue
        arguments="${words[*]} "
        if [[ $arguments == "Xvfb "*" -auth $1 "* ]]; then
            cmdline="${cmdline#/proc/}"
            echo "${cmdline%/cmdline}"
            return 0
        fi
    done
    return 1
}

if [[ -n $real_bin ]]; then
    # The real program under VNC, once per case named after the bin folder
    # (INT and TERM when none is): the signal as a user sends it, Ctrl+C to the
    # terminal's process group (INT) or kill of the script (TERM, HUP), once the
    # window is up and the reader bound, or with "starting-" as soon as its log
    # has begun, while the program is still setting itself up. The log
    # must end with the closing lines, nothing may be left running and the
    # sanitizers must have nothing to report.
    shift 2
    cases=("$@")
    [[ ${#cases[@]} != 0 ]] || cases=(INT TERM)
    home="$work/home"
    log="$home/Library/Logs/Zelvat/Kelvor 96 App.log"
    number=0
    for each in "${cases[@]}"; do
        signal="${each#starting-}"
        number=$((number + 1))
        name="real-$number-$each"
        rm -rf "$home"
        mkdir -p "$home"
        # libxkbcommon-x11 hands strndup a bounded buffer without a terminating
        # zero, which strict string checks take for an overflow. The window is
        # drawn in software without OpenGL: now and then the leak check at the
        # end names two blocks of Mesa's LLVM by address only, so that the
        # suppression file cannot match them (the walks of the window cover
        # OpenGL drawing).
        bin="$real_bin" start_run "$name" -u QT_QPA_PLATFORM HOME="$home" QEL_VNC=1 QEL_VNC_PORT=$port \
            QT_QUICK_BACKEND=software QT_XCB_GL_INTEGRATION=none \
            ASAN_OPTIONS="${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0}"
        if [[ $each == starting-* ]]; then
            # Looked at without a pause: the signal must come in the program's
            # first moments, while it is still setting itself up.
            deadline=$((SECONDS + bound))
            until [[ -s $log ]]; do
                ((SECONDS < deadline)) || fail "$name: the program did not start"
            done
        else
            # The program logs the reader it bound; the emulator is found by discovery.
            exec {follow}< <(tail -F "$log" 2>/dev/null)
            follower=$!
            loaded=""
            connected=""
            while IFS= read -r -t "$bound" -u "$follow" line; do
                [[ $line == *"UI Load Time"* ]] && loaded=1
                [[ $line == *"Connected to device."* ]] && connected=1
                [[ -n $connected && -n $loaded ]] && break
            done
            kill "$follower"
            exec {follow}<&-
            [[ -n $connected ]] || fail "$name: the program did not bind the emulator"
        fi
        if [[ $signal == INT ]]; then kill -INT -- "-$run"; else kill -s "$signal" "$run"; fi
        finish_run
        [[ $status == 0 ]] || fail "$name: exit status $status"
        ! kill -0 -- "-$run" 2>/dev/null || fail "$name: processes of the run are left: $(ps -o pid=,args= -g "$run")"
        tail -n 2 "$log" | tr -d '\r' >"$work/closing"
        grep -q 'qel.ostrel: Shutting down cleanly.$' "$work/closing" &&
            grep -q 'qel.ostrel: End of log.$' "$work/closing" ||
            fail "$name: the log does not end with its closing lines: $(cat "$work/closing")"
        ! grep -q "Sanitizer\|runtime error" "$work/$name.err" || fail "$name: sanitizer report"
        ! listening $port || fail "$name: x11vnc is left running"
        echo "$name: ended cleanly"
    done
    echo "PASS"
    exit 0
fi

# A VNC port that is none is refused before anything starts, with the port named.
for each in 0 70000 -1 05900 5900x; do
    start_run "port-$each" QEL_VNC=1 QEL_VNC_PORT="$each"
    finish_run
    [[ $status == 2 ]] || fail "the VNC port $each was taken (status $status)"
    grep -qxF "QEL_VNC_PORT is no port from 1 to 65535: $each" "$work/port-$each.err" ||
        fail "the VNC port $each is not refused by name"
done

# A switch with a value other than 1 or 0 is refused before anything starts.
for each in QEL_VNC=yes QEL_HEADLESS=true QEL_NO_EMULATOR=on; do
    start_run "switch-$each" "$each"
    finish_run
    [[ $status == 2 ]] || fail "the switch $each was taken (status $status)"
    grep -qxF "${each%%=*} is 1 (on) or 0 (off), not: ${each#*=}" "$work/switch-$each.err" ||
        fail "the switch $each is not refused by name"
done

# A password file that is not there, or not one made by x11vnc -storepasswd
# (8 bytes that x11vnc deciphers to a password), is refused before anything
# starts (no program or emulator event comes), with the file named.
: >"$work/password-empty"
printf 'plain\n' >"$work/password-plain"
printf 'password\n' >"$work/password-eight-and-newline"
printf 'password' >"$work/password-eight-plain"
# Plain text that x11vnc deciphers to printable characters all the same.
printf 'VTrzBuIA' >"$work/password-eight-deciphered"
for name in missing empty plain eight-and-newline eight-plain eight-deciphered; do
    file="$work/password-$name"
    start_run "$name" QEL_VNC=1 QEL_VNC_PASSWORD_FILE="$file"
    finish_run
    [[ $status != 0 ]] || fail "$name: the password file was accepted"
    grep -qF "QEL_VNC_PASSWORD_FILE $([[ $name == missing ]] && echo "names no readable file" ||
        echo "names no password file of x11vnc -storepasswd"): $file (make one with: x11vnc -storepasswd <file>)" \
        "$work/$name.err" || fail "$name: the password file is not refused by name"
    ! grep -q "served over VNC" "$work/$name.out" || fail "$name: a bad password file is reported as served"
done
# One made by x11vnc is taken, and no password is made.
x11vnc -storepasswd secret "$work/password-made" </dev/null >/dev/null 2>&1
start_run made QEL_VNC=1 QEL_VNC_PORT=$port QEL_VNC_PASSWORD_FILE="$work/password-made"
started "program started * window :* * "
grep -q "served over VNC" "$work/made.out" && ! grep -q "VNC password:" "$work/made.out" ||
    fail "a password file made by x11vnc is not taken"
kill -TERM "$run"
next_event "program ended on TERM display there"
next_event "emulator ended"
finish_run
[[ $status == 0 ]] || fail "a run with a password file ended with status $status"

# One run under VNC, looked at while it runs.
start_run vnc QEL_VNC=1 QEL_VNC_PORT=$port
vnc_run=$run
started "program started * window :* * "
read -r _ _ program_pid mode display xauthority _ <<<"$event"
grep -qx "The window is served over VNC on 127.0.0.1:$port (e.g. vncviewer 127.0.0.1::$port)." \
    "$work/vnc.out" || fail "the VNC address is not announced"
listening $port || fail "x11vnc does not listen on 127.0.0.1:$port"
password="$(sed -n 's/^VNC password: //p' "$work/vnc.out")"
[[ ${#password} == 8 ]] || fail "no password announced"
! grep -q "write error" "$work/vnc.err" || fail "the password is made with an error: $(cat "$work/vnc.err")"
# One grep for all command lines (a process that ends meanwhile is no finding),
# given the password in a file so that its own command line does not show it.
printf '%s\n' "$password" >"$work/password"
shown="$(grep -alFf "$work/password" /proc/[0-9]*/cmdline 2>/dev/null || true)"
[[ -z $shown ]] || fail "the password is on the command line of $shown"
# The display: only the holder of the cookie gets in.
[[ $(stat -c '%a %u' "$xauthority") == "600 $(id -u)" ]] || fail "the cookie file is open to others"
: >"$work/no-cookie"
! DISPLAY=$display XAUTHORITY="$work/no-cookie" xdotool getdisplaygeometry >/dev/null 2>&1 ||
    fail "a client without the cookie got into the display"
DISPLAY=$display XAUTHORITY="$xauthority" xdotool getdisplaygeometry >/dev/null ||
    fail "the program's cookie does not open the display"
xvfb="$(xvfb_pid "$xauthority")" || fail "no X server with the cookie $xauthority"
[[ $(ps -o sid= -p "$xvfb") != $(ps -o sid= -p "$program_pid") ]] ||
    fail "Xvfb is in the program's session, Ctrl+C would end it"

# A second run on the same port fails and says so, its x11vnc log kept.
start_run taken QEL_VNC=1 QEL_VNC_PORT=$port HOME="$work/taken-home"
finish_run
[[ $status != 0 ]] || fail "a run whose VNC port was taken ended with status 0"
! grep -q "served over VNC" "$work/taken.out" || fail "a taken port is reported as served"
grep -q "x11vnc does not serve 127.0.0.1:$port" "$work/taken.err" || fail "a taken port is not reported"
[[ -s $work/taken-home/Library/Logs/Zelvat/x11vnc.log ]] || fail "the log of x11vnc is gone after its failure"

# The program ends on its own (its window closed): all end, with its status.
kill -USR1 "$program_pid"
next_event "program ended on USR1 display there"
next_event "emulator ended"
run=$vnc_run
finish_run
[[ $status == 3 ]] || fail "exit status $status, the program's was 3"
! kill -0 -- "-$run" 2>/dev/null || fail "processes of the run are left: $(ps -o pid=,args= -g "$run")"
! kill -0 "$xvfb" 2>/dev/null || fail "Xvfb is left running"
! listening $port || fail "x11vnc is left running"

# Each signal ends the program first, then the emulator, the display last.
#   mode signal how
cases=(
    "vnc INT group"
    "vnc TERM script"
    "vnc HUP script"
    "headless TERM script"
    "headless HUP script"
    "headless INT group"
)
for each in "${cases[@]}"; do
    read -r mode signal how <<<"$each"
    rm -f "$QEL_TEST_EVENTS.blocked" "$QEL_TEST_EVENTS.ignored"
    if [[ $mode == vnc ]]; then
        start_run "$mode-$signal" QEL_VNC=1 QEL_VNC_PORT=$port
        expected_display=there
    else
        start_run "$mode-$signal" -u DISPLAY QEL_HEADLESS=1
        expected_display=none
    fi
    started "program started *"
    # SIGHUP, SIGINT and SIGTERM (bits 1, 2 and 15) wait for the program's
    # handler: one that comes as it loads does not end it without its log.
    blocked="$(cat "$QEL_TEST_EVENTS.blocked")"
    (((0x$blocked & 0x4003) == 0x4003)) || fail "$each: the program started with the signals $blocked blocked"
    # SIGPIPE and SIGXFSZ (bits 12 and 24) at their defaults, as a shell hands them on.
    ignored="$(cat "$QEL_TEST_EVENTS.ignored")"
    (((0x$ignored & 0x1001000) == 0)) || fail "$each: the program started with the signals $ignored ignored"
    read -r _ _ program_pid _ _ xauthority _ <<<"$event"
    [[ $mode != vnc ]] || xvfb="$(xvfb_pid "$xauthority")" || fail "$each: no X server"
    if [[ $how == group ]]; then kill -s "$signal" -- "-$run"; else kill -s "$signal" "$run"; fi
    next_event "program ended on * display $expected_display"
    next_event "emulator ended"
    finish_run
    [[ $status == 0 ]] || fail "$each: exit status $status"
    ! kill -0 -- "-$run" 2>/dev/null || fail "$each: processes of the run are left: $(ps -o pid=,args= -g "$run")"
    if [[ $mode == vnc ]]; then
        ! kill -0 "$xvfb" 2>/dev/null || fail "$each: Xvfb is left running"
        ! listening $port || fail "$each: x11vnc is left running"
    fi
done

# Ctrl+C, SIGTERM or SIGHUP to the run's process group again and again, from
# the run's start or once the program runs, the last ones while the run tidies
# up: the clean-up finishes all the same (no folder with the cookie and the
# password is left, no display, no process), and the status is the program's
# once it has started (the stand-in ends with 0 on SIGTERM).
for signal in INT TERM HUP; do
    for when in start running; do
        name="$signal flood from the $when"
        start_run "flood-$signal-$when" QEL_VNC=1 QEL_VNC_PORT=$port
        xauthority=""
        if [[ $when == running ]]; then
            started "program started * window :* * "
            read -r _ _ _ _ _ xauthority _ <<<"$event"
        fi
        # Until the run has ended and been waited for: then its group is gone.
        # One a process start apart, as fast as a user at the keyboard could never be.
        (while kill -s "$signal" -- "-$run" 2>/dev/null; do /bin/true; done) &
        interrupts=$!
        finish_run
        wait "$interrupts" || true
        # Every event of the run is written by now.
        seen=""
        while read -r -t 0 -u "$events"; do
            IFS= read -r -u "$events" line
            seen+="$line;"
        done
        # From the start, the program may have started before the first signal.
        if [[ $when == running || $seen == *"program started"* ]]; then
            [[ $seen == *"program ended on TERM display there;"*"emulator ended;" ]] ||
                fail "$name: the program did not end first, on its display: $seen"
            [[ $status == 0 ]] || fail "$name: exit status $status, the program's was 0"
        else
            [[ $status == $((128 + $(kill -l "$signal"))) ]] ||
                fail "$name: exit status $status before the program started"
        fi
        ! compgen -G "${TMPDIR:-/tmp}/qelvnc.*" >/dev/null || fail "$name: the run left its folder"
        ! listening $port || fail "$name: x11vnc is left running"
        [[ -z $xauthority ]] || ! xvfb_pid "$xauthority" >/dev/null || fail "$name: Xvfb is left running"
    done
done

# A signal while the script waits for Xvfb or x11vnc to come up (stand-ins
# that never do) ends the run at once, with nothing left behind: Ctrl+C to the
# run's process group, SIGTERM to the script alone.
#   program signal
cases=("Xvfb INT" "Xvfb TERM" "x11vnc INT" "x11vnc TERM")
for each in "${cases[@]}"; do
    read -r stuck signal <<<"$each"
    mkdir -p "$work/stuck-$stuck"
    printf '#!/bin/sh\necho "%s waits" >"$QEL_TEST_EVENTS"\nexec sleep infinity\n' "$stuck" >"$work/stuck-$stuck/$stuck"
    chmod +x "$work/stuck-$stuck/$stuck"
    start_run "stuck-$stuck-$signal" PATH="$work/stuck-$stuck:$PATH" QEL_VNC=1 QEL_VNC_PORT=$port
    next_event "$stuck waits"
    if [[ $signal == INT ]]; then kill -INT -- "-$run"; else kill -s "$signal" "$run"; fi
    finish_run
    [[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "$each while waiting for $stuck: exit status $status"
    ! compgen -G "${TMPDIR:-/tmp}/qelvnc.*" >/dev/null || fail "$each while waiting for $stuck: the run left its folder"
done

# The run's Python programs wait for processes through os.pidfd_open, which
# Python has from 3.9. An older python3 first on PATH (a version manager's)
# is passed over for the system's: the run works and ends on SIGTERM. A
# python3 the run is handed (QEL_RUN_PYTHON) that cannot wait is refused at
# the start, with the reason, before anything starts.
mkdir -p "$work/old-python" "$work/failing-waits"
cat >"$work/old-python/python3" <<'STANDIN'
#!/bin/sh
[ "$1" != --version ] || { echo "Python 3.7.3" && exit 0; }
echo "AttributeError: module 'os' has no attribute 'pidfd_open'" >&2
exit 1
STANDIN
chmod +x "$work/old-python/python3"
start_run old-on-path PATH="$work/old-python:$PATH" QEL_VNC=1 QEL_VNC_PORT=$port
started "program started * window :* * "
grep -q "served over VNC" "$work/old-on-path.out" || fail "a run with an old python3 first on PATH is not served"
kill -TERM "$run"
next_event "program ended on TERM display there"
next_event "emulator ended"
finish_run
[[ $status == 0 ]] || fail "a run with an old python3 first on PATH ended with status $status"
start_run old-handed QEL_RUN_PYTHON="$work/old-python/python3" QEL_VNC=1 QEL_VNC_PORT=$port
finish_run
[[ $status == 2 ]] || fail "a run handed an old python3 was not refused (status $status)"
grep -qF "None here can: $work/old-python/python3: Python 3.7.3" "$work/old-handed.err" ||
    fail "a run handed an old python3 does not say why it is refused: $(cat "$work/old-handed.err")"
! read -r -t 0 -u "$events" || fail "a refused run started the program or the emulator"

# A wait that fails all the same ends the run, with the reason: a run waiting
# for its display does not blame the display, and one waiting for its program
# ends the program first and its display last, instead of waiting on deaf to
# the signals. The waits fail through a python3 whose waits of the given
# kinds fail, as where a container refuses os.pidfd_open (the wait for the
# program once the program has started: a line on the fifo
# QEL_TEST_WAIT_GATE), or through a tail that cannot follow the file while the
# run waits for an X server that never comes up (the stand-in above): the
# wait ends at once, instead of turning on the spot until its bound.
cat >"$work/failing-waits/python3" <<'STANDIN'
#!/bin/sh
if [ "${3##*/}" = run-wait.py ]; then
    case " $QEL_TEST_FAILING_WAITS " in
    *" $4 "*)
        [ -z "$QEL_TEST_WAIT_GATE" ] || read -r _ <"$QEL_TEST_WAIT_GATE"
        echo "PermissionError: [Errno 1] Operation not permitted" >&2
        exit 1
        ;;
    esac
fi
exec "$QEL_TEST_PYTHON" "$@"
STANDIN
mkdir -p "$work/stopping-tail"
printf '#!/bin/sh\necho "tail: cannot watch the file" >&2\nexit 1\n' >"$work/stopping-tail/tail"
chmod +x "$work/failing-waits/python3" "$work/stopping-tail/tail"
#   mode what fails: "waits" of these kinds of run-wait.py, or "tail"
cases=(
    "vnc waits line child ending"
    "vnc tail"
    "vnc waits child"
    "headless waits child"
)
for each in "${cases[@]}"; do
    read -r mode failing waits <<<"$each"
    name="failing-${each// /-}"
    if [[ $failing == tail ]]; then
        settings=(PATH="$work/stopping-tail:$work/stuck-Xvfb:$PATH")
    else
        settings=(QEL_RUN_PYTHON="$work/failing-waits/python3" QEL_TEST_FAILING_WAITS="$waits")
    fi
    # A display that cannot be awaited: the program never starts.
    program=1
    if [[ $failing == tail || $waits == line* ]]; then
        program=""
    else
        mkfifo "$work/$name.gate"
        exec {gate}<>"$work/$name.gate"
        settings+=(QEL_TEST_WAIT_GATE="$work/$name.gate")
    fi
    if [[ $mode == vnc ]]; then
        start_run "$name" "${settings[@]}" QEL_VNC=1 QEL_VNC_PORT=$port
    else
        start_run "$name" -u DISPLAY "${settings[@]}" QEL_HEADLESS=1
    fi
    if [[ -z $program ]]; then
        finish_run
        seen=""
        while read -r -t 0 -u "$events"; do
            IFS= read -r -u "$events" line
            [[ $line == "Xvfb waits" ]] || seen+="$line;"
        done
        [[ -z $seen ]] || fail "$each: the program started after a failed wait: $seen"
    else
        started "program started *"
        echo >&"$gate"
        exec {gate}>&-
        next_event "program ended on TERM display $([[ $mode == vnc ]] && echo there || echo none)"
        next_event "emulator ended"
        finish_run
    fi
    [[ $status == 1 ]] || fail "$each: a run whose wait failed ended with status $status"
    grep -q "The run ends: it cannot wait for its processes" "$work/$name.err" ||
        fail "$each: a run whose wait failed does not say so"
    ! grep -q "did not start" "$work/$name.err" || fail "$each: a failed wait is blamed on the display"
    ! kill -0 -- "-$run" 2>/dev/null || fail "$each: processes of the run are left: $(ps -o pid=,args= -g "$run")"
    ! compgen -G "${TMPDIR:-/tmp}/qelvnc.*" >/dev/null || fail "$each: the run left its folder"
    ! xvfb_pid "${TMPDIR:-/tmp}/qelvnc.*/Xauthority" >/dev/null || fail "$each: Xvfb is left running"
    ! listening $port || fail "$each: x11vnc is left running"
done

# Where the machine gives no namespaces (a user who is not root, a root folder
# that is no mount point), the run says at its start that the display's socket
# and the network are shared, and runs on.
mkdir -p "$work/no-namespaces"
printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' \
    >"$work/no-namespaces/unshare"
chmod +x "$work/no-namespaces/unshare"
start_run no-namespaces -u QEL_PRIVATE_NETWORK PATH="$work/no-namespaces:$PATH" QEL_VNC=1 QEL_VNC_PORT=$port
started "program started * window :* * "
kill -TERM "$run"
next_event "program ended on TERM display there"
next_event "emulator ended"
finish_run
[[ $status == 0 ]] || fail "a run without namespaces ended with status $status"
grep -q "socket lies in the shared folder /tmp/.X11-unix" "$work/no-namespaces.err" ||
    fail "a run without a mount namespace does not say that its display is shared"
grep -q "run in this machine's network" "$work/no-namespaces.err" ||
    fail "a run without a network namespace does not say that the network is shared"
# A plain chroot gives no mount namespace: there every run says so.
gives_mounts=""
[[ $(id -u) != 0 ]] || ! unshare -m --propagation private true 2>/dev/null || gives_mounts=1
lacks="machine's network"
[[ -z $gives_mounts ]] || lacks+="\|shared folder"
! grep -q "$lacks" "$work/made.err" "$work/vnc.err" || fail "a run with namespaces says that it has none"

# Two runs and an X server as a UI test starts one, at the same time, each from
# a network namespace of its own as on a machine where they all run as root
# (an X server there that picks its display number by what is free in its own
# namespace takes one in use): each program has its own display to the end,
# and the UI test's server outlives both runs. Once where each gets a folder of
# X sockets of its own (where the machine gives mount namespaces), once as in
# a plain chroot, which gives none (a stand-in unshare refuses one): there all
# share one folder.
if [[ $(id -u) == 0 ]] && unshare -n true 2>/dev/null; then
    mkdir -p "$work/no-mounts"
    cat >"$work/no-mounts/unshare" <<STANDIN
#!/bin/sh
for each; do
    case \$each in
    -m | --mount*)
        echo "unshare: cannot change root filesystem propagation: Invalid argument" >&2
        exit 1
        ;;
    esac
done
exec $(command -v unshare) "\$@"
STANDIN
    chmod +x "$work/no-mounts/unshare"
    folders=(shared)
    [[ -z $gives_mounts ]] || folders=(own shared)
    for sockets in "${folders[@]}"; do
        path="$PATH"
        [[ $sockets == own ]] || path="$work/no-mounts:$PATH"
        launcher=(unshare -n -- env -u QEL_PRIVATE_NETWORK bash -c 'ip link set lo up && exec "$@"' own-namespace)
        start_run "side-1-$sockets" PATH="$path" QEL_VNC=1 QEL_VNC_PORT=$port HOME="$work/side-1-$sockets-home"
        side_1=$run
        started "program started * window :* * "
        read -r _ _ _ _ display_1 xauthority_1 _ <<<"$event"
        start_run "side-2-$sockets" PATH="$path" QEL_VNC=1 QEL_VNC_PORT=$port HOME="$work/side-2-$sockets-home"
        side_2=$run
        started "program started * window :* * "
        read -r _ _ _ _ display_2 xauthority_2 _ <<<"$event"
        launcher=()
        xvfb_1="$(xvfb_pid "$xauthority_1")" && xvfb_2="$(xvfb_pid "$xauthority_2")" || fail "no X server of a run"
        shared="$(grep -h "shared folder" "$work/side-1-$sockets.err" "$work/side-2-$sockets.err" || true)"
        if [[ $sockets == own ]]; then
            [[ -z $shared ]] || fail "a run side by side with others cannot be told apart here: $shared"
        else
            [[ $(wc -l <<<"$shared") == 2 ]] || fail "runs in a plain chroot do not say that their display is shared"
        fi
        grep -q "served over VNC" "$work/side-1-$sockets.out" && grep -q "served over VNC" "$work/side-2-$sockets.out" ||
            fail "side by side runs are not served ($sockets socket folders)"
        # The UI test's server as CTest starts it, the test's helper in between.
        mkfifo "$work/ui-display-$sockets"
        env -u QEL_PRIVATE_NETWORK PATH="$path" QEL_TEST_HOMES="$work/ui-homes" \
            "$(dirname "$0")/../../cmake/run-test.sh" bash -c 'echo $$ >"$0" && exec "$1" -displayfd 3 -screen 0 800x600x24 -nolisten tcp' \
            "$work/ui-xvfb.pid" "$(dirname "$0")/../../cmake/xvfb-exec.sh" \
            3>"$work/ui-display-$sockets" >"$work/ui-xvfb-$sockets.out" 2>"$work/ui-xvfb-$sockets.err" &
        ui_test=$!
        runs+=("$ui_test")
        read -r -t "$bound" ui_display <"$work/ui-display-$sockets" || fail "the UI test's X server did not start"
        ui_xvfb="$(<"$work/ui-xvfb.pid")"
        for run in "$side_1" "$side_2"; do
            kill -TERM "$run"
            next_event "program ended on TERM display *"
            [[ $event == *" display there" ]] ||
                fail "a run side by side with others ($sockets socket folders): $event (displays $display_1 $display_2, the UI test's :$ui_display)"
            next_event "emulator ended"
            finish_run
            [[ $status == 0 ]] || fail "a run side by side with others ended with status $status"
        done
        # In the shared folder a run's display number is locked for its X
        # server while that runs, and released after.
        [[ $sockets == own ]] || for each in "$display_1 $xvfb_1" "$display_2 $xvfb_2"; do
            read -r display xvfb <<<"$each"
            lock="/tmp/.X${display#:}-lock"
            [[ $(tr -d ' \n' 2>/dev/null <"$lock") != "$xvfb" ]] || fail "a run left the lock file of its display: $lock"
        done
        kill -0 "$ui_xvfb" 2>/dev/null || fail "the UI test's X server ended with the runs"
        kill -TERM "$ui_xvfb"
        await_run "$ui_test" || fail "the UI test's X server did not end"
    done
fi

! compgen -G "${TMPDIR:-/tmp}/qelvnc.*" >/dev/null || fail "a run left its cookie and password folder"
echo "PASS"
