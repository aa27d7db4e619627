#!/usr/bin/env bash
# X servers started at once through cmake/xvfb-exec.sh in one folder of X
# sockets, most of them from a network namespace of their own (where the
# abstract socket of a display in use is free), among what servers that ended
# or still run leave there: each gets a display that no live server holds,
# locked for it, and a client from any network namespace reaches that server
# through its socket file. Released when its server has ended, the display is
# taken again.
#   test_xvfbexec.sh <folder of xvfb-exec.sh>
set -euo pipefail
# Lock files lie in /tmp, where X servers keep them: the test has a /tmp of
# its own, and so the display numbers to itself. The new /tmp hides the old
# one, where the sources, the build and the test's home may lie: this script
# and the one it tries (with its Python programs) are read before and run from
# a copy, and temporary files go to the new /tmp.
if [[ -z ${QEL_TEST_OWN_TMP:-} ]]; then
    if [[ $(id -u) != 0 ]] || ! unshare -m --propagation private true 2>/dev/null; then
        echo "SKIP: needs root and a mount namespace for a /tmp of its own"
        exit 77
    fi
    exec unshare -m --propagation private -- env QEL_TEST_OWN_TMP=1 TMPDIR=/tmp bash -c '
        exec 8<"$1" 9<"$2" 6<"$3" 7<"$4" &&
            mount -t tmpfs -o mode=1777,size=16m qel-test-tmp /tmp && mkdir -m 1777 /tmp/.X11-unix &&
            mkdir -m 755 /tmp/qel-test && cat <&8 >/tmp/qel-test/test_xvfbexec.sh &&
            cat <&9 >/tmp/qel-test/xvfb-exec.sh && cat <&6 >/tmp/qel-test/xvfb-serve.py &&
            cat <&7 >/tmp/qel-test/xvfb-answers.py && chmod 700 /tmp/qel-test/test_xvfbexec.sh &&
            chmod 755 /tmp/qel-test/xvfb-exec.sh &&
            cd /tmp/qel-test && exec /tmp/qel-test/test_xvfbexec.sh /tmp/qel-test 6<&- 7<&- 8<&- 9<&-' \
        test_xvfbexec.sh "$0" "$1/xvfb-exec.sh" "$1/xvfb-serve.py" "$1/xvfb-answers.py"
fi
xvfb_exec="$1/xvfb-exec.sh"
# The folder is shared by all the servers here.
unset QEL_PRIVATE_X_SOCKETS
work="$(mktemp -d "${TMPDIR:-/tmp}/qelxvfb.XXXXXX")"
bound=$((120 * ${QEL_TEST_TIME_FACTOR:-1}))
children=()
cleanup() {
    local pid
    for pid in "${children[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.err; do
        [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    exit 1
}
own_namespace=(unshare -n --)

# What other servers left: one that ended without removing its lock file and
# its socket file (:0), one that runs and has locked its display (:1), one
# that listens on its socket file only (:2, as a server of another network
# namespace), one that listens on the abstract socket of this network
# namespace only (:3).
true &
ended=$!
wait "$ended"
printf '%10d\n' "$ended" >/tmp/.X0-lock
sleep infinity &
children+=($!)
printf '%10d\n' "$!" >/tmp/.X1-lock
mkfifo "$work/leftovers"
exec {leftovers}<>"$work/leftovers"
python3 -I -S -c 'import socket, sys, time
stale = socket.socket(socket.AF_UNIX)
stale.bind("/tmp/.X11-unix/X0")
stale.close()
listening = []
for name in ("/tmp/.X11-unix/X2", "\0/tmp/.X11-unix/X3"):
    server = socket.socket(socket.AF_UNIX)
    server.bind(name)
    server.listen()
    listening.append(server)
print("ready", flush=True)
time.sleep(100000)' 1>&"$leftovers" 2>"$work/leftovers.err" &
children+=($!)
ready=""
read -r -t "$bound" -u "$leftovers" ready || true
[[ $ready == ready ]] || fail "the leftovers were not made"

# Starts server $1 (a screen of its own width, which tells it apart), from a
# network namespace of its own unless $2 is "here".
pids=()
declare -A fifo
start() {
    local launcher=() reader
    [[ ${2:-} == here ]] || launcher=("${own_namespace[@]}")
    mkfifo "$work/display-$1"
    exec {reader}<>"$work/display-$1"
    fifo[$1]=$reader
    "${launcher[@]}" "$xvfb_exec" -displayfd 3 -screen 0 "$((400 + $1))x300x24" -nolisten tcp \
        3>"$work/display-$1" >/dev/null 2>"$work/xvfb-$1.err" &
    pids[$1]=$!
    children+=($!)
}
# Reads the display number of server $1 into displays[$1] and checks that it
# is locked for the server and reached through its socket file.
declare -A displays
check() {
    local number lock
    read -r -t "$bound" -u "${fifo[$1]}" number || fail "server $1 wrote no display number"
    displays[$1]=$number
    lock="$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" || true
    [[ $lock == "${pids[$1]}" ]] || fail "the display :$number of server $1 (${pids[$1]}) is locked for '$lock'"
    geometry="$("${own_namespace[@]}" env DISPLAY=":$number" XAUTHORITY=/dev/null xdotool getdisplaygeometry 2>&1)" ||
        true
    [[ $geometry == "$((400 + $1)) 300" ]] || fail "a client of :$number reaches '$geometry', not server $1"
}

start 1
start 2
start 3
start 4 here
for server in 1 2 3 4; do
    check "$server"
done
taken=" ${displays[*]} "
[[ $taken != *" 1 "* && $taken != *" 2 "* ]] || fail "a display held by another server was taken: $taken"
[[ ${displays[4]} != 3 ]] || fail "a display held by an abstract socket was taken from its namespace"
[[ $(tr ' ' '\n' <<<"${displays[*]}" | sort -u | wc -l) == 4 ]] || fail "servers share a display: $taken"
for server in 1 2 3 4; do
    kill -0 "${pids[server]}" 2>/dev/null || fail "server $server on :${displays[$server]} has ended"
done

# Server 1 ends: its lock file goes with it, and the next server takes its
# display again. A lock file that a killed start left is taken as stale, and
# --release removes it for the process it names only.
kill -TERM "${pids[1]}"
wait "${pids[1]}" || true
[[ ! -e /tmp/.X${displays[1]}-lock ]] || fail "an ended server left the lock file of :${displays[1]}"
printf '%10d\n' "$ended" >/tmp/.X${displays[1]}-lock
"$xvfb_exec" --release "${displays[1]}" "${pids[2]}"
"$xvfb_exec" --release "${displays[2]}" "${pids[2]}"
[[ -e /tmp/.X${displays[1]}-lock && -e /tmp/.X${displays[2]}-lock ]] || fail "a lock file was released for another server"
"$xvfb_exec" --release "${displays[1]}" "$ended"
[[ ! -e /tmp/.X${displays[1]}-lock ]] || fail "the lock file of an ended server was not released"
start 5
check 5
[[ ${displays[5]} == "${displays[1]}" ]] || fail "the released display :${displays[1]} was not taken again (:${displays[5]})"

# Each way a server ends, and a start that never listens, leaves no lock file:
# SIGINT as SIGTERM above (SIGHUP resets an X server, which runs on), and a server that cannot listen on its
# number (a stand-in Xvfb that fails on the first number it gets, as Xvfb
# fails beside a socket file it cannot replace), whose start moves on to the
# next free number. Where none listens the start ends after a few numbers,
# with a failure.
start 6
check 6
kill -INT "${pids[6]}"
wait "${pids[6]}" || true
[[ ! -e /tmp/.X${displays[6]}-lock ]] || fail "a server ended by SIGINT left its lock file"
mkdir -m 755 "$work/failing"
cat >"$work/failing/Xvfb" <<STANDIN
#!/bin/sh
if [ "\$QEL_TEST_FAILING" = all ] || [ ! -e "$work/failed" ]; then
    echo "\$1" >"$work/failed"
    echo "Fatal server error: (EE) Cannot establish any listening sockets - Make sure an X server isn't already running(EE)" >&2
    exit 1
fi
exec $(command -v Xvfb) "\$@"
STANDIN
chmod 755 "$work/failing/Xvfb"
PATH="$work/failing:$PATH" start 8
check 8
failed="$(<"$work/failed")"
[[ ":${displays[8]}" != "$failed" ]] || fail "a display where the server cannot listen was taken: $failed"
[[ ! -e /tmp/.X${failed#:}-lock ]] || fail "a start that did not listen left the lock file of $failed"
PATH="$work/failing:$PATH" QEL_TEST_FAILING=all start 9
status=0
wait "${pids[9]}" || status=$?
((status != 0)) || fail "a start that never listened ended with status 0"
grep -q "did not start on 5 display numbers" "$work/xvfb-9.err" || fail "a start that never listened does not say so"
for lock in /tmp/.X*-lock; do
    pid="$(tr -d ' \n' <"$lock")"
    kill -0 "$pid" 2>/dev/null || fail "the lock file $lock of an ended or failed start is left"
done

# As another user beside a socket file of root's that no server answers any
# more, without a lock file (its server ended without removing it): that user
# cannot replace the file, so the number is held for that user, who gets the
# next free one; and a server of that user's ends without a lock file left.
python3 -I -S -c 'import socket, sys
stale = socket.socket(socket.AF_UNIX)
stale.bind("/tmp/.X11-unix/X" + sys.argv[1])
stale.close()' "${failed#:}"
own_namespace=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
start 10
check 10
[[ ":${displays[10]}" != "$failed" ]] || fail "another user's dead socket file of $failed was taken"
kill -TERM "${pids[10]}"
wait "${pids[10]}" || true
[[ ! -e /tmp/.X${displays[10]}-lock ]] || fail "the other user's server left its lock file"
echo "PASS"
