#!/bin/sh
# Drives the real program on a virtual X server with a window manager, through the keyboard as a user
# would: Ctrl+Q with a mask and Shift+Delete on what it selected, Tab, Ctrl+A, Num+, Ctrl+S (panel setup:
# descending order), the window's close and F10 (the exit question); then starts it again and checks that
# the window size, the active panel and the order came back. With TP_SHOT_DIR set
# (and ImageMagick's import installed) it leaves screenshots of the main window and the dialogs there.
#
# Usage: xvfb_frame_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u

if [ "${1:-}" != "--inside" ]; then
    exe=$1
    for tool in xvfb-run xdotool openbox; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    root=$(mktemp -d "${TMPDIR:-/tmp}/twinpane-xvfb-XXXXXX")
    trap 'rm -rf "$root"' EXIT
    xvfb-run -a -s "-screen 0 1280x800x24" sh "$0" --inside "$exe" "$root"
    exit $?
fi

exe=$2
root=$3
mkdir -p "$root/config" "$root/data" "$root/state" "$root/runtime" "$root/home"
chmod 700 "$root/runtime"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime" HOME="$root/home"
unset QT_QPA_PLATFORM
left="$root/tree/left/"
right="$root/tree/right/"
mkdir -p "$left/sub" "$right"
for f in a.txt b.txt c.log; do echo "$f" >"$left/$f"; done
echo d >"$right/d.txt"
settings="$root/config/twinpane/settings.reg"
# On a real X server Qt talks to D-Bus, whose library keeps an allocation to the end on purpose.
printf 'leak:libdbus-1.so\n' >"$root/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/lsan.supp"

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

shot() {
    if [ -n "${TP_SHOT_DIR:-}" ] && command -v import >/dev/null 2>&1; then
        sleep 0.5
        import -window root "$TP_SHOT_DIR/$1.png"
    fi
}

# Waits up to 10 seconds for a visible window of the program whose title matches; prints its id.
wait_window() {
    n=0
    while [ $n -lt 50 ]; do
        w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1)
        # A window that has just shown may not have the keyboard yet: give it a moment.
        [ -n "$w" ] && { sleep 0.3; echo "$w"; return 0; }
        sleep 0.2
        n=$((n + 1))
    done
    return 1
}

# Waits until no visible window of the program has this title.
wait_gone() {
    n=0
    while [ $n -lt 50 ]; do
        xdotool search --all --onlyvisible --pid "$pid" --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
        n=$((n + 1))
    done
    return 1
}

visible_windows() { xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null | wc -l; }

start() {
    "$exe" "$left" -r "$right" >"$root/out.log" 2>&1 &
    pid=$!
    main=$(wait_window 'Twinpane 1\.28b$') || fail "the main window did not show"
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main"
    sleep 0.5
}

# Exits through F10 and the exit question's default answer (Yes); checks the clean end.
quit() {
    xdotool key F10
    wait_window '^Twinpane$' >/dev/null || fail "F10 did not ask the exit question"
    shot exit-question
    xdotool key Return
    n=0
    while kill -0 "$pid" 2>/dev/null && [ $n -lt 50 ]; do sleep 0.2; n=$((n + 1)); done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after Yes"
    wait "$pid" || fail "the program ended with an error: $(cat "$root/out.log")"
}

openbox >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it has announced itself on the root window.
n=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ $n -lt 50 ] || fail "the window manager did not start"
    sleep 0.2
    n=$((n + 1))
done

start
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
n=0
while [ "$(visible_windows)" -le "$before" ] && [ $n -lt 50 ]; do sleep 0.2; n=$((n + 1)); done
[ "$(visible_windows)" -gt "$before" ] || fail "Num+ did not ask for a mask"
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
start
geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "900x640" ] || fail "the window came back as $geometry, not 900x640"
shot main-window-again
quit
grep -q '"ActivePanel"=dword:00000001' "$settings" || fail "the right panel was not active after the restart"

kill "$wm" 2>/dev/null
echo ok
