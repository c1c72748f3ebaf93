#!/bin/sh
# List files in the real program, through the keyboard. Three files of a folder selected with Insert,
# Ctrl+L and Enter write w.lst with their names, one a line; Enter on w.lst shows them as a list view.
# Ctrl+F4 goes back; Enter on a list with a duplicate line, a missing name and a stray CR shows the list
# check with the three lines.
#
# Usage: xvfb_list_files_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u
. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

folder="$root/w"
mkdir -p "$folder"
for f in a b c d; do printf x >"$folder/$f.txt"; done

title_has() { xdotool getwindowname "$main" | grep -qF "$1"; }

start "$folder"
# The focus starts on "..": the next three rows are a.txt, b.txt and c.txt.
xdotool key Down Insert Insert Insert
shot list-selected
xdotool key ctrl+l
wait_window '^Make list file$' >/dev/null || fail "Ctrl+L did not open the Make list file dialog"
shot list-dialog
xdotool key Return
wait_gone '^Make list file$' || fail "Enter did not close the dialog"
wait_until test -f "$folder/w.lst" || fail "no list file was written"
[ "$(cat "$folder/w.lst")" = "$(printf 'a.txt\nb.txt\nc.txt')" ] || fail "the list holds: $(cat "$folder/w.lst")"
shot list-written

# The list sorts before the text files (by extension): Home, then the row below "..".
xdotool key Home Down Return
wait_until title_has "w.lst" || fail "Enter on w.lst did not open it: $(xdotool getwindowname "$main")"
shot list-view

printf 'a.txt\nnothere\na.txt\nstray\rcr\nd.txt\n' >"$folder/bad.lst"
xdotool key ctrl+F4
wait_until sh -c "! xdotool getwindowname $main | grep -qF w.lst" || fail "Ctrl+F4 did not close the list view"
xdotool key ctrl+r Home Down Return
wait_window '^List check$' >/dev/null || fail "the list check did not show"
shot list-check
xdotool key Return
wait_gone '^List check$' || fail "Enter did not close the list check"
wait_until title_has "bad.lst" || fail "the list view of bad.lst did not show"
shot list-view-bad

quit
kill "$wm" 2>/dev/null
echo ok
