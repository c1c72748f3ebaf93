#!/bin/sh
# Search in the real program, through the keyboard. Ctrl+F with the mask "*.txt" and the text "needle"
# finds a/one.txt and b/three.txt below the panel's folder; the window title counts them; F3 views the
# first result at the text found. A result
# deleted in a shell leaves the list within two seconds (auto-refresh), and the count follows. Then a
# content search of "/" is stopped with Esc, and Ctrl+F4 closes the result view.
#
# Usage: xvfb_search_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u
. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

tree="$root/tree/"
mkdir -p "$tree/a" "$tree/b"
printf 'a needle here' >"$tree/a/one.txt"
printf 'nothing' >"$tree/a/two.txt"
printf 'needle' >"$tree/b/three.txt"
printf 'needle' >"$tree/b/four.dat"
mkfifo "$tree/a/fifo.txt"
ln -s /dev/zero "$tree/a/zero.txt"

# Ctrl+F; the mask `$1`, the folders `$2` (empty: as proposed) and the text `$3`; then Enter.
search() {
    xdotool key ctrl+f
    wait_window '^Search$' >/dev/null || fail "Ctrl+F did not open the Search dialog"
    shot "search-dialog-$4-opened"
    xdotool type --delay 20 "$1"
    if [ -n "$2" ]; then
        xdotool key alt+i ctrl+a
        xdotool type --delay 20 "$2"
    fi
    # Alt+F is both "&Folders also" and "&Find text:"; the first press reaches the check box, the
    # text field is next.
    xdotool key alt+f Tab
    xdotool type --delay 20 "$3"
    shot "search-dialog-$4"
    xdotool key Return
    wait_gone '^Search$' || fail "Enter did not start the search"
}

title_has() { xdotool getwindowname "$main" | grep -qF "$1"; }

start "$tree"
search '*.txt' '' needle found
wait_until title_has "Found: 2 'needle'" || fail "the title does not count 2 results: $(xdotool getwindowname "$main")"
shot search-results

# F3 on a result of a text search: the program's own viewer, at the text found.
before=$(visible_windows)
xdotool key Home F3
wait_until more_windows_than "$before" || fail "F3 on a result showed nothing"
sleep 0.5
shot search-result-viewed
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync "$main" >/dev/null 2>&1
[ "$(visible_windows)" -eq "$before" ] || fail "Esc did not close the viewer"

rm "$tree/b/three.txt"
wait_until title_has "Found: 1 'needle'" || fail "a deleted result stayed: $(xdotool getwindowname "$main")"
shot search-refreshed

search '*' '/' 'no file holds this 7f3a9c' stop
sleep 1.5
xdotool key Escape
sleep 0.5
title_has "Found: " || fail "the result view went on Esc"
shot search-stopped

xdotool key ctrl+F4
wait_until sh -c "! xdotool getwindowname $main | grep -q 'Found: '" || fail "Ctrl+F4 did not close the results"

quit
kill "$wm" 2>/dev/null
echo ok
