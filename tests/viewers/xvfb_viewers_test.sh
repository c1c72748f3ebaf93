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
# The clip's sound and video plugins keep allocations to the end of the process, some from code that
# has no name by then; the viewers' own leaks are the widget tests' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

files="$root/files/"
mkdir -p "$files"
"$TP_VIEWER_FILES" "$files" || fail "the files to view could not be made"

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Asks for the window to be activated, again each time, as a newly mapped one may take the focus.
activate() {
    xdotool windowactivate "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1
    sleep 0.2
    active_is "$1"
}

# The panel sorts by extension at first: "..", README, movie.avi, data.bin, picture.JPG, escapes.log.
focus_row() {
    # A viewer that has just opened (a clip starting on a busy machine) may keep the focus a while.
    wait_until activate "$main" || wait_until activate "$main" || wait_until activate "$main" ||
        fail "the main window did not take the focus back"
    sleep 0.3
    xdotool key Home
    n=0
    while [ $n -lt "$1" ]; do
        xdotool key Down
        n=$((n + 1))
    done
}

# Views the file on row $1 with F3 and waits for a viewer titled $2; prints its window id. Runs in a
# command substitution, so the caller reports the failure.
view() {
    focus_row "$1" >&2
    xdotool key F3
    # Thrice the usual wait: a clip starts or a picture is decoded under the sanitizers.
    wait_window "$2" || wait_window "$2" || wait_window "$2" || {
        echo "no window '$2'" >&2
        return 1
    }
}

count_windows() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | wc -l; }

start "$files" -r "$files"

picture=$(view 4 "^${files}picture\\.JPG - Image Viewer\$") || fail "F3 did not open the image viewer on picture.JPG"
shot image-viewer
movie=$(view 2 "^${files}movie\\.avi - AVI Viewer\$") || fail "F3 did not open the AVI viewer on movie.avi"
sleep 4  # the clip's first frames
shot avi-viewer
binary=$(view 3 "^${files}data\\.bin - Text Viewer\$") || fail "F3 did not open the text viewer on data.bin"
shot text-viewer-binary
readme=$(view 1 "^${files}README - Text Viewer\$") || fail "F3 did not open the text viewer on README"
wait_until activate "$readme" || fail "the text viewer did not take the focus"
xdotool key w
shot text-viewer-no-dot-wrapped
escapes=$(view 5 "^${files}escapes\\.log - Text Viewer\$") || fail "F3 did not open the text viewer on escapes.log"
shot text-viewer-marks

# F3 on a file that a viewer shows brings that viewer forward; no second one opens.
view 4 "^${files}picture\\.JPG - Image Viewer\$" >/dev/null || fail "F3 again lost the image viewer"
[ "$(count_windows "picture\\.JPG - Image Viewer")" -eq 1 ] || fail "a second image viewer opened"
wait_until active_is "$picture" || fail "the image viewer did not come forward"
view 2 "^${files}movie\\.avi - AVI Viewer\$" >/dev/null || fail "F3 again lost the AVI viewer"
[ "$(count_windows "movie\\.avi - AVI Viewer")" -eq 1 ] || fail "a second AVI viewer opened"

# The text viewer's find: Ctrl+F, a word, Enter finds it; Esc closes the dialog, the viewer stays.
wait_until activate "$readme" || fail "the window did not take the focus"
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
wait_until activate "$readme" || fail "the window did not take the focus"
sleep 0.3
xdotool key Escape
wait_gone "README - Text Viewer" || fail "Esc did not close the text viewer"

# Leaving the program closes the viewers still open.
wait_until activate "$main" || fail "the window did not take the focus"
sleep 0.3
quit
[ "$(count_windows 'Viewer$')" -eq 0 ] || fail "viewers outlived the program"
kill "$wm" 2>/dev/null
echo ok
