#!/bin/sh
# Drives the real program on a virtual X server with a window manager, through the keyboard as a user
# would: Ctrl+Q with a mask and Shift+Delete on what it selected, Tab, Ctrl+A, Num+, Ctrl+S (panel setup:
# descending order), the window's close and F10 (the exit question); then starts it again and checks that
# the window size, the active panel and the order came back. With TP_SHOT_DIR set
# (and ImageMagick's import installed) it leaves screenshots of the main window and the dialogs there.
#
# Usage: xvfb_frame_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u

. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

left="$root/tree/left/"
right="$root/tree/right/"
mkdir -p "$left/sub" "$right"
for f in a.txt b.txt c.log; do echo "$f" >"$left/$f"; done
echo d >"$right/d.txt"

start "$left" -r "$right"
shot main-window

# Ctrl+Q selects by mask in the left panel; Shift+Delete deletes what was selected, for good, after Yes.
xdotool key ctrl+q
wait_window '^Select files$' >/dev/null || fail "Ctrl+Q did not ask for a mask"
xdotool type --delay 50 '*.txt'
shot select-files
xdotool key Return
wait_gone '^Select files$' || fail "Enter did not close the mask question"
xdotool key shift+Delete
wait_window '^Confirmation$' >/dev/null || fail "Shift+Delete did not ask"
shot delete-question
xdotool key Return
n=0
while { [ -e "$left/a.txt" ] || [ -e "$left/b.txt" ]; } && [ $n -lt 50 ]; do sleep 0.2; n=$((n + 1)); done
[ -e "$left/a.txt" ] || [ -e "$left/b.txt" ] && fail "the files the mask selected were not deleted"
[ -e "$left/c.log" ] || fail "a file the mask did not select was deleted"
[ -d "$left/sub" ] || fail "a folder was deleted though folders were not asked for"

# Tab: the right panel becomes active (checked in the settings after the exit).
xdotool key Tab
sleep 0.3
# Ctrl+A selects everything in the right panel; Num+ asks for a mask to select.
xdotool key ctrl+a
before=$(visible_windows)
xdotool key KP_Add
wait_until more_windows_than "$before" || fail "Num+ did not ask for a mask"
shot select-group
xdotool key Escape
sleep 0.5
[ "$(visible_windows)" -le "$before" ] || fail "Esc did not close the mask question"

# Ctrl+S: the panel setup dialog; Alt+D turns on the descending order, Enter applies it.
xdotool key ctrl+s
wait_window '^Panel setup$' >/dev/null || fail "Ctrl+S did not open the panel setup"
xdotool key alt+d
# An access key clicks its box after a short pressed look; wait for it as a user would.
sleep 0.3
shot panel-setup
xdotool key Return
wait_gone '^Panel setup$' || fail "Enter did not close the panel setup"

# The window's close (Alt+F4 of the window manager) asks too; Esc there means No: the program stays.
xdotool key alt+F4
wait_window '^Twinpane$' >/dev/null || fail "closing the window did not ask the exit question"
xdotool key Escape
wait_gone '^Twinpane$' || fail "Esc did not close the exit question"
kill -0 "$pid" 2>/dev/null || fail "No ended the program"

xdotool windowsize --sync "$main" 900 640 2>/dev/null || xdotool windowsize "$main" 900 640
sleep 0.5
quit

[ -f "$settings" ] || fail "no settings were written"
grep -q '"ActivePanel"=dword:00000001' "$settings" || fail "the active right panel was not saved"
grep -q '"cx"=dword:00000384' "$settings" || fail "the window width was not saved: $(grep '"cx"' "$settings")"
grep -q '"State"=hex' "$settings" || fail "the bar state was not saved"
# The right panel's order is stored as its sort value plus 4096: below 4096 is descending.
right_sort=$(sed -n '/^\[Settings\\Right\]$/,/^\[/s/^"Sort"=dword:\([0-9a-f]*\)$/\1/p' "$settings")
[ -n "$right_sort" ] && [ $((0x$right_sort)) -lt 4096 ] || fail "the descending order was not saved: '$right_sort'"

# The second start comes back as the first one ended.
start "$left" -r "$right"
geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "900x640" ] || fail "the window came back as $geometry, not 900x640"
shot main-window-again
quit
grep -q '"ActivePanel"=dword:00000001' "$settings" || fail "the right panel was not active after the restart"

kill "$wm" 2>/dev/null
echo ok
