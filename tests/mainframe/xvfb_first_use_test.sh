#!/bin/sh
# What a new user meets first, in the real program on a virtual 1280x800 screen with a window manager,
# driven through the keyboard: the first window fits the screen; F2 and Enter on a program only end the
# edit; Ctrl+Num+ selects everything; a mask "*.TXT" with "Case sensitive" takes upper-case names only;
# Enter on a link to nothing names the missing target; the folder history pops up; swapped panels keep
# their views over a restart. With TP_SHOT_DIR set it leaves screenshots of each step there.
#
# Usage: xvfb_first_use_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u

. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

left="$root/tree/left/"
right="$root/tree/right/"
mkdir -p "$left/sub" "$right"
# A program that leaves a mark when it runs, names that differ in the case of their extension, a name
# too long for any column, and a link whose target is gone, with a right-to-left override in its name.
printf '#!/bin/sh\ntouch "%s/ran"\n' "$root" >"$left/run.sh"
chmod 755 "$left/run.sh"
for f in case.TXT case.txt case.Txt UPPER.TXT lower.txt \
    "a file name that is much too long for the Name column of a panel in this window.txt"; do
    echo "$f" >"$left/$f"
done
ln -s "$root/gone" "$left/$(printf 'broken\342\200\256txt.sh')"
for f in one.dat two.dat; do echo "$f" >"$right/$f"; done

start "$left" -r "$right"
# The first start takes two thirds of the screen's usable area, centred.
geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
width=${geometry%x*}
height=${geometry#*x}
[ "$width" -ge 800 ] && [ "$width" -le 870 ] && [ "$height" -ge 480 ] && [ "$height" -le 540 ] ||
    fail "the first window is $geometry, not two thirds of 1280x800"
shot first-start

# Rows by extension: "..", sub, run.sh and the link ("sh"), then the "txt" names.
down_from_top() {
    xdotool key Home
    n=0
    while [ $n -lt "$1" ]; do
        xdotool key Down
        n=$((n + 1))
    done
    sleep 0.3
}

# F2 then Enter on the program: the edit ends and nothing runs (checked at the end, when it had time).
down_from_top 2
xdotool key F2
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key F2
sleep 0.3
xdotool key Escape
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program ended after F2 and Enter"

# Ctrl+Q with "*.TXT" and "Case sensitive" (Alt+C), then Shift+Delete: only the upper-case name goes.
xdotool key ctrl+q
wait_window '^Select files$' >/dev/null || fail "Ctrl+Q did not ask for a mask"
xdotool type --delay 50 '*.TXT'
xdotool key alt+c
sleep 0.3
shot select-case-sensitive
xdotool key Return
wait_gone '^Select files$' || fail "Enter did not close the mask question"
xdotool key shift+Delete
wait_window '^Confirmation$' >/dev/null || fail "Shift+Delete did not ask"
xdotool key Return
wait_until test ! -e "$left/UPPER.TXT" || fail "UPPER.TXT was not selected by *.TXT"
for f in case.TXT; do [ ! -e "$left/$f" ] || fail "$f was not selected by *.TXT"; done
for f in case.txt case.Txt lower.txt; do [ -e "$left/$f" ] || fail "*.TXT with Case sensitive took $f"; done
shot extensions-by-case

# Enter on the link whose target is gone: the box names the link and the missing target.
down_from_top 3
xdotool key Return
wait_window '^Error$' >/dev/null || fail "Enter on a link to nothing said nothing"
shot error-names-the-path
xdotool key Return
wait_gone '^Error$' || fail "the error box did not close"

# The folder history pops up at the panel (Alt+Backspace) no wider than its entries allow.
xdotool key alt+BackSpace
sleep 0.8
shot folder-history
xdotool key Escape
sleep 0.3

# Tab to the right panel: Ctrl+Num+ selects both files, Shift+Delete removes them.
xdotool key Tab
sleep 0.3
xdotool key ctrl+KP_Add
sleep 0.3
xdotool key shift+Delete
wait_window '^Confirmation$' >/dev/null || fail "Shift+Delete after Ctrl+Num+ did not ask"
xdotool key Return
wait_until test ! -e "$right/one.dat" -a ! -e "$right/two.dat" || fail "Ctrl+Num+ did not select every file"

# The right panel sorts descending (Ctrl+S, Alt+D); Ctrl+U swaps the panels; the program quits.
xdotool key ctrl+s
wait_window '^Panel setup$' >/dev/null || fail "Ctrl+S did not open the panel setup"
xdotool key alt+d
sleep 0.3
xdotool key Return
wait_gone '^Panel setup$' || fail "Enter did not close the panel setup"
xdotool key ctrl+u
sleep 0.5
shot swapped
quit

# Each folder is stored with its own view under the side it ended on: the right folder, sorted
# descending, on the left now.
section_value() {
    sed -n "/^\[Settings\\\\$1\]\$/,/^\[/s/^\"$2\"=\(.*\)\$/\1/p" "$settings"
}
[ "$(section_value Left Path)" = "\"$right\"" ] || fail "the left side does not keep the right folder: $(section_value Left Path)"
[ "$(section_value Right Path)" = "\"$left\"" ] || fail "the right side does not keep the left folder"
left_sort=$(section_value Left Sort | sed 's/dword://')
right_sort=$(section_value Right Sort | sed 's/dword://')
[ $((0x$left_sort)) -lt 4096 ] || fail "the descending order did not move with its folder: $left_sort"
[ $((0x$right_sort)) -ge 4096 ] || fail "the other folder took the descending order: $right_sort"

# Started again without paths, each folder comes back with its view; nothing ever ran the program.
start
shot after-restart
quit
[ "$(section_value Left Path)" = "\"$right\"" ] || fail "the restart did not bring the right folder back on the left"
[ $((0x$(section_value Left Sort | sed 's/dword://'))) -lt 4096 ] || fail "the restart lost the descending order"
[ ! -e "$root/ran" ] || fail "F2 and Enter ran the program"

kill "$wm" 2>/dev/null
echo ok
