#!/bin/sh
# Compare panels in the real program, through the keyboard. The left panel holds a.txt and b.txt, the
# right one b.txt (as large, other bytes) and c.txt. Ctrl+H with Size and Difference selects a.txt on the
# left and c.txt on the right; Ctrl+H and Esc (Cancel) changes nothing, so F5 then copies a.txt alone.
# In the right panel, Ctrl+H with Size and Match selects the rows with a partner of their size, a.txt and
# b.txt, which Shift+Delete removes.
#
# Usage: xvfb_compare_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u
. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

left="$root/tree/left/"
right="$root/tree/right/"
mkdir -p "$left" "$right"
printf 'aaaa' >"$left/a.txt"
printf 'bbbb' >"$left/b.txt"
printf 'BBBB' >"$right/b.txt"
printf 'cc' >"$right/c.txt"

# Ctrl+H, then the keys `$1` in the Compare dialog and Enter.
compare() {
    xdotool key ctrl+h
    wait_window '^Compare$' >/dev/null || fail "Ctrl+H did not open the Compare dialog"
    for k in $1; do xdotool key "$k"; done
    # An access key clicks its button after a short pressed look.
    sleep 0.3
    shot "compare-dialog-$2"
    xdotool key Return
    wait_gone '^Compare$' || fail "Enter did not close the Compare dialog"
    sleep 0.5
    shot "compare-$2"
}

start "$left" -r "$right"
compare alt+s difference

xdotool key ctrl+h
wait_window '^Compare$' >/dev/null || fail "Ctrl+H did not open the Compare dialog again"
xdotool key alt+s
sleep 0.3
xdotool key Escape
wait_gone '^Compare$' || fail "Esc did not close the Compare dialog"

xdotool key F5
wait_window '^Copy$' >/dev/null || fail "F5 did not ask where to copy"
xdotool key Return
wait_until [ -e "$right/a.txt" ] || fail "a.txt, the left difference, was not copied"
[ "$(cat "$right/b.txt")" = BBBB ] || fail "b.txt was copied though it matched"

xdotool key Tab
sleep 0.3
compare "alt+s alt+h" match
xdotool key shift+Delete
wait_window '^Confirmation$' >/dev/null || fail "Shift+Delete did not ask"
xdotool key Return
wait_until [ ! -e "$right/a.txt" ] || fail "a.txt, a matching row, was not deleted"
wait_until [ ! -e "$right/b.txt" ] || fail "b.txt, a matching row, was not deleted"
[ -e "$right/c.txt" ] || fail "c.txt, which has no partner, was deleted"
[ -e "$left/a.txt" ] && [ -e "$left/b.txt" ] || fail "the left panel's files were touched"

quit
kill "$wm" 2>/dev/null
echo ok
