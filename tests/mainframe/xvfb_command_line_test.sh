#!/bin/sh
# Drives the command line of the real program on a virtual X server, through the keyboard as a user
# would: cd to an absolute folder and up again, cd with a name inserted by Ctrl+Enter, a shell command
# that makes a file, ">ls" in a terminal (a stand-in that records its arguments), a command that does not
# exist, Esc in the empty line; then a restart, after which the history brings a command back. With
# TP_SHOT_DIR set it leaves screenshots there.
#
# Usage: xvfb_command_line_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u

. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

left="$root/tree/left/"
right="$root/tree/right/"
here="${left}it's here/"
mkdir -p "$here" "$right" "$root/bin"
echo a >"$left/a.txt"
echo d >"$right/d.txt"
# The terminal: a stand-in that writes down its folder and its arguments, each ended by a NUL.
term="$root/bin/term"
printf '#!/bin/sh\npwd >"$0.cwd"\nprintf "%%s\\0" "$@" >"$0.args"\n' >"$term"
chmod 755 "$term"
export SHELL=/bin/sh TERMINAL="$term"

# Types a command into the active panel (the first character opens the command line) and runs it.
run() {
    xdotool type --delay 40 "$1"
    [ -n "${2:-}" ] && shot "$2"
    xdotool key Return
}

# Waits for the main window's title: the active folder comes first.
wait_title() { wait_window "^$1 - Twinpane 1\\.28b\$" >/dev/null; }

start "$left" -r "$right"

run 'cd /usr/share' command-bar
wait_title /usr/share/ || fail "cd /usr/share did not open it"
run 'cd ..'
wait_title /usr/ || fail "cd .. did not go up"
shot cd-up-share-focused

# Home, Down: the folder "it's here" (folders come first); Ctrl+Enter puts its name after "cd ".
run "cd $left"
wait_title "$left" || fail "cd to the tree did not open it"
xdotool key Home Down
xdotool type --delay 40 'cd '
xdotool key ctrl+Return
shot inserted-name
xdotool key Return
wait_title "$here" || fail "cd with the inserted name did not open it"

run 'touch "new file"'
wait_until test -e "$here/new file" || fail "touch did not make the file"
# The panel shows it at the next refresh.
sleep 2
shot new-file-in-panel

run '>ls'
wait_until test -e "$term.args" || fail "the terminal did not start"
printf '%s\0' -e /bin/sh -c 'ls
exec "$SHELL"' >"$root/expected.args"
cmp -s "$term.args" "$root/expected.args" || fail "the terminal got: $(tr '\0' '|' <"$term.args")"
[ "$(cat "$term.cwd")" = "${here%/}" ] || fail "the terminal ran in $(cat "$term.cwd")"

run 'nosuchcmd'
wait_window '^Error$' >/dev/null || fail "no message for a command that does not exist"
shot nosuchcmd
xdotool key Return
wait_gone '^Error$' || fail "Enter did not close the message"

# Esc in an empty line hides it and the panel has the keys again: Tab makes the other panel active
# (in the line, Tab would complete).
xdotool type x
xdotool key BackSpace Escape
sleep 0.3
shot esc-hides-the-line
xdotool key Tab
wait_title "$right" || fail "after Esc the panel did not have the keys"
xdotool key Tab
wait_title "$here" || fail "Tab did not come back to the left panel"
quit

grep -q '^"cmd0"="nosuchcmd"$' "$settings" || fail "the newest command is not first: $(grep cmd "$settings")"
grep -q '^"cmd1"=">ls"$' "$settings" || fail "the history is out of order: $(grep cmd "$settings")"
[ "$(grep -c '^"cmd[0-9]*"=' "$settings")" -eq 7 ] || fail "not every command was kept: $(grep cmd "$settings")"

# After a restart Ctrl+E steps back through the history: the third newest is the touch again.
rm "$here/new file"
start
xdotool key ctrl+e ctrl+e ctrl+e
shot history-after-restart
xdotool key Return
wait_until test -e "$here/new file" || fail "the history did not bring the command back"
quit

kill "$wm" 2>/dev/null
echo ok
