#!/bin/sh
# Drives the viewers of the real program on a virtual X server through the keyboard, as a user would:
# F3 on a picture named picture.JPG, an AVI clip, a binary file, a name without a dot and a log full of
# escape sequences opens the right viewer; F3 again brings the open one forward instead of a second;
# keys in the text viewer (wrap, find); the main window's exit closes every viewer. With TP_SHOT_DIR
# set it leaves screenshots there.
#
# Usage: TP_VIEWER_FILES=<make_viewer_files> xvfb_viewers_test.sh <twinpane>. Exit code 77: skipped.
set -u

. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

files="$root/files/"
mkdir -p "$files"
"$TP_VIEWER_FILES" "$files" || fail "the files to view could not be made"

# The panel lists "..", then data.bin, escapes.log, movie.avi, picture.JPG, README.
focus_row() {
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
    sleep 0.3
    xdotool key Home
    n=0
    while [ $n -lt "$1" ]; do
        xdotool key Down
        n=$((n + 1))
    done
}

# Views the file on row $1 with F3 and waits for a viewer titled $2; prints its window id.
view() {
    focus_row "$1"
    xdotool key F3
    wait_window "$2" || fail "F3 on row $1 did not open '$2'"
}

count_windows() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | wc -l; }

start "$files" -r "$files"

picture=$(view 4 "^${files}picture\\.JPG - Image Viewer\$")
shot image-viewer
movie=$(view 3 "^${files}movie\\.avi - AVI Viewer\$")
sleep 1
shot avi-viewer
binary=$(view 1 "^${files}data\\.bin - Text Viewer\$")
shot text-viewer-binary
readme=$(view 5 "^${files}README - Text Viewer\$")
xdotool key W
shot text-viewer-no-dot-wrapped
escapes=$(view 2 "^${files}escapes\\.log - Text Viewer\$")
shot text-viewer-marks

# F3 on a file that a viewer shows brings that viewer forward; no second one opens.
view 4 "^${files}picture\\.JPG - Image Viewer\$" >/dev/null
[ "$(count_windows "picture\\.JPG - Image Viewer")" -eq 1 ] || fail "a second image viewer opened"
wait_until test "$(xdotool getactivewindow)" = "$picture" || fail "the image viewer did not come forward"
view 3 "^${files}movie\\.avi - AVI Viewer\$" >/dev/null
[ "$(count_windows "movie\\.avi - AVI Viewer")" -eq 1 ] || fail "a second AVI viewer opened"

# The text viewer's find: Ctrl+F, a word, Enter finds it; Esc closes the dialog, the viewer stays.
xdotool windowactivate --sync "$readme" >/dev/null 2>&1 || xdotool windowfocus --sync "$readme"
sleep 0.3
xdotool key ctrl+f
wait_window '^Find text$' >/dev/null || fail "Ctrl+F did not open the find dialog"
xdotool type --delay 40 'Line 42'
xdotool key Return
sleep 0.5
shot find-dialog
xdotool key Escape
wait_gone '^Find text$' || fail "Esc did not close the find dialog"
[ "$(count_windows "README - Text Viewer")" -eq 1 ] || fail "the first Esc closed the viewer too"
xdotool windowactivate --sync "$readme" >/dev/null 2>&1 || xdotool windowfocus --sync "$readme"
sleep 0.3
xdotool key Escape
wait_gone "README - Text Viewer" || fail "Esc did not close the text viewer"

# Leaving the program closes the viewers still open.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
sleep 0.3
quit
[ "$(count_windows 'Viewer$')" -eq 0 ] || fail "viewers outlived the program"
kill "$wm" 2>/dev/null
echo ok
