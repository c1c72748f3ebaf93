#!/bin/sh
# Starts the real program several times in one fresh session: a second start without -n asks the first
# to come forward and ends at once; with -n, or with "Allow to run multiple instances", both run.
set -u
exe=$1
root=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "$*"; exit 1; }
mkdir -p "$root/config" "$root/data" "$root/state" "$root/runtime"
chmod 700 "$root/runtime"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen
log="$root/state/twinpane/twinpane.log"
asked="Another start asked this window to come forward"

start() {
    "$exe" "$@" >/dev/null 2>&1 &
    pids="$pids $!"
    last=$!
}
wait_for() {  # condition, tenths of a second
    n=0
    while ! eval "$1"; do
        n=$((n + 1))
        [ "$n" -gt "$2" ] && return 1
        sleep 0.1
    done
}

start -s
first=$last
wait_for '[ -S "$root/runtime/twinpane.sock" ]' 300 || fail "the first copy does not listen"

rc=0
timeout 20 "$exe" -s >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "the second copy ended with $rc"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
wait_for 'grep -qF "$asked" "$log" 2>/dev/null' 100 || fail "the first copy was not asked to come forward"

start -n -s
third=$last
sleep 2
kill -0 "$third" 2>/dev/null || fail "the copy started with -n ended"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
[ "$(grep -cF "$asked" "$log")" -eq 1 ] || fail "the copy started with -n asked the first to come forward"

# The option 0x2001 lets copies run side by side without -n.
kill "$first" "$third"
wait 2>/dev/null
pids=""
printf '; twinpane settings 1\n[Settings]\n"SysOptions"=dword:0001fe21\n' >"$root/config/twinpane/settings.reg"
start -s
first=$last
# The killed copies left their lock behind; the new one takes it over.
wait_for '[ "$(head -n 1 "$root/runtime/twinpane.lock" 2>/dev/null)" = "$first" ]' 300 ||
    fail "a lock left by a killed copy was not taken over"
start -s
second=$last
sleep 2
kill -0 "$first" 2>/dev/null && kill -0 "$second" 2>/dev/null || fail "with the option on, a copy ended"
echo ok
