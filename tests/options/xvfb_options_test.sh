#!/bin/sh
# The options sheet in the real program on a virtual X server: Ctrl+O opens it on the Interface page,
# Ctrl+Tab walks its seven pages, a change on the System page keeps the free-space bit the page does not
# show, OK writes the settings, and Esc closes the sheet again without a change. With TP_SHOT_DIR set (and ImageMagick's import installed) it leaves a
# screenshot of every page there.
#
# Usage: xvfb_options_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u
. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

mkdir -p "$root/config/twinpane" "$root/data/twinpane/colors"
# SysOptions 0x1DE81: the defaults with the free-space check (0x80) and without the beep (0x20).
cat >"$settings" <<EOF
; twinpane settings 1
[Version]
"ProductVersionMS"=dword:0001001c
"ProductVersionLS"=dword:00000108
[Settings]
"SysOptions"=dword:0001de81
"IntOptions"=dword:00fb027e
[Favorites]
"favorite0"="&Home	$root/home/"
EOF

start "$root/home"
xdotool key ctrl+o
wait_window '^Options$' >/dev/null || fail "Ctrl+O did not open the options"
shot options-0-interface
for page in 1-general 2-system 3-associations 4-appearance 5-packers 6-favorites; do
    xdotool key ctrl+Tab
    sleep 0.3
    shot "options-$page"
done
# Back to the System page: Alt+B checks "&Beep after file operation", Enter is OK.
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.3
xdotool key alt+b
sleep 0.3
shot options-2-system-beep
xdotool key Return
wait_gone '^Options$' || fail "OK did not close the options"
grep -q '"SysOptions"=dword:0001dea1' "$settings" || fail "the system word is not as applied: $(grep SysOptions "$settings")"
cp "$settings" "$root/settings.before"
xdotool key ctrl+o
wait_window '^Options$' >/dev/null || fail "Ctrl+O did not open the options again"
sleep 0.3  # the window manager gives the new window the keyboard
xdotool key alt+e
sleep 0.3
shot options-again-changed
xdotool key Escape
wait_gone '^Options$' || fail "Esc did not close the options"
cmp -s "$settings" "$root/settings.before" || fail "Esc changed the settings"
quit
