#!/bin/sh
# Ends the real program while a copy waits on a question: F5 onto a file that exists, Enter, and the
# overwrite question is on the screen when the session ends (SIGTERM). The program must be gone within two
# seconds with exit code 0 (AddressSanitizer turns anything freed twice into an error), with its settings
# saved and the existing file left as it was.
#
# Usage: quit_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u

. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

left="$root/tree/left/"
right="$root/tree/right/"
mkdir -p "$left" "$right"
echo new >"$left/a.txt"
echo old >"$right/a.txt"

# What is timed is the program's end: the leak scan of LeakSanitizer, which runs after it and takes
# seconds on a busy machine, is left to the other whole-program tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start "$left" -r "$right"

# The left panel is active with a.txt focused below "..".
xdotool key Down F5
wait_window '^Copy$' >/dev/null || fail "F5 did not open the copy dialog"
xdotool key Return
wait_window '^Overwrite$' >/dev/null || fail "the copy did not ask about the existing file"
shot quit-with-question

begin=$(date +%s%N)
kill -TERM "$pid"
n=0
while kill -0 "$pid" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
end=$(date +%s%N)
kill -0 "$pid" 2>/dev/null && fail "the program still runs 5 seconds after SIGTERM"
wait "$pid"
rc=$?
ms=$(((end - begin) / 1000000))
echo "ended $ms ms after SIGTERM, exit code $rc"
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$root/out.log")"
[ "$ms" -le 2000 ] || fail "the end took $ms ms: $(cat "$root/out.log")"
grep -q 'ERROR: AddressSanitizer' "$root/out.log" && fail "$(cat "$root/out.log")"
[ "$(cat "$right/a.txt")" = old ] || fail "the unanswered question replaced the file"
ls -A "$right" | grep -q '^\.twinpane-' && fail "the copy left a temporary file"
[ -f "$settings" ] || fail "the settings were not saved"

kill "$wm" 2>/dev/null
echo ok
