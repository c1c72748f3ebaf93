#!/bin/sh
# F3 and F4 in the real program on a virtual X server, driven through the keyboard. The programs it
# starts are recording scripts that write their folder and arguments down: a viewer associated with
# "txt.log", an "xdg-open" first on PATH for the system default, and the desktop's text/plain default
# (a desktop entry in fixture XDG folders) for the automatic editor. Then the view history menu views a
# file again, the options sheet opens, and a second start with a default editor that does not exist says
# so. With TP_SHOT_DIR set (and ImageMagick's import installed) it leaves screenshots there.
#
# Usage: xvfb_view_edit_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u
. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

mkdir -p "$root/config/twinpane" "$root/data/applications" "$root/sys" "$root/bin" "$root/files"
# Only the fixture's lists and entries count (the window manager has started with the system's), and
# no editor or terminal comes from the environment.
export XDG_CONFIG_DIRS="$root/sys" XDG_DATA_DIRS="$root/sys"
unset XDG_CURRENT_DESKTOP VISUAL EDITOR TERMINAL
export PATH="$root/bin:$PATH"

# recorder <name>: a program that writes its folder, then each argument on a line of its own, to
# $root/<name>.rec (arguments here hold no line breaks).
recorder() {
    cat >"$2" <<EOF
#!/bin/sh
{ pwd; for a in "\$@"; do printf '%s\n' "\$a"; done; } > "$root/$1.rec"
EOF
    chmod 755 "$2"
}
recorder viewer "$root/viewer"
recorder xdg-open "$root/bin/xdg-open"
recorder editor "$root/editor"
printf '[Default Applications]\ntext/plain=rec-editor.desktop\n' >"$root/config/mimeapps.list"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\n' "$root/editor" \
    >"$root/data/applications/rec-editor.desktop"

cat >"$settings" <<EOF
; twinpane settings 1
[Version]
"ProductVersionMS"=dword:0001001c
"ProductVersionLS"=dword:00000108
[Viewers]
"txt.log"="$root/viewer"
"pdf"=""
EOF
files="$root/files"
for f in "a b.log" c.pdf d.txt p.bmp; do echo "$f" >"$files/$f"; done

# expect <name> <folder> <arguments...>: waits for <name>.rec and compares it with what is given.
expect() {
    rec="$root/$1.rec"
    shift
    n=0
    while [ ! -s "$rec" ] && [ $n -lt 50 ]; do sleep 0.2; n=$((n + 1)); done
    [ -s "$rec" ] || fail "$(basename "$rec" .rec) was not started"
    sleep 0.2
    want=$(printf '%s\n' "$@")
    got=$(cat "$rec")
    [ "$got" = "$want" ] || fail "$(basename "$rec" .rec) got: $got, expected: $want"
    rm -f "$rec"
}

start "$files" -r "$root/home"
# The left panel lists "..", then the files by extension: p.bmp, "a b.log", c.pdf, d.txt.
# No viewer association for p.bmp: the program's own viewer, or while the program has none the notice
# that says so; either adds a window.
before=$(visible_windows)
xdotool key Home Down F3
wait_until more_windows_than "$before" || fail "F3 on p.bmp showed nothing"
shot internal-viewer
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync "$main" >/dev/null 2>&1
[ -e "$root/viewer.rec" ] || [ -e "$root/xdg-open.rec" ] && fail "p.bmp went to another program"
xdotool key Down F3
expect viewer "$files" "$files/a b.log"
xdotool key Down F3
expect xdg-open "$files" "$files/c.pdf"
# No editor association: the desktop's text/plain default edits.
xdotool key Down F4
expect editor "$files" "$files/d.txt"

# Show > View history lists the viewed files, latest first; its first entry views c.pdf again.
xdotool key alt+s
sleep 0.3
xdotool key v
sleep 0.5
shot view-history
xdotool key Return
expect xdg-open "$files" "$files/c.pdf"

# Ctrl+O opens the options sheet; Ctrl+Tab three times brings its Associations page.
xdotool key ctrl+o
wait_window '^Options$' >/dev/null || fail "Ctrl+O did not open the options"
xdotool key ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.3
shot options-associations
# Tab reaches the page's list; Shift+Tab from there the View/Edit tabs, Right the Edit (F4) tab.
xdotool key Tab shift+Tab Right
sleep 0.3
shot options-edit-tab
xdotool key Escape
wait_gone '^Options$' || fail "Esc did not close the options"
quit

grep -qF "\"view1\"=\"$files/c.pdf\"" "$settings" || fail "the view history was not kept: $(grep view "$settings")"
grep -qF "\"view2\"=\"$files/a b.log\"" "$settings" || fail "the view history lacks a b.log"
grep -qF "\"edit1\"=\"$files/d.txt\"" "$settings" || fail "the edit history was not kept"
grep -qF '"txt.log"=' "$settings" || fail "the viewer association was not kept"

# A default editor that does not exist is named in the error box, and nothing starts.
sed -i 's|^"DefaultEditor"=.*|"DefaultEditor"="no-such-editor-tp"|' "$settings"
start "$files" -r "$root/home"
xdotool key Home Down Down Down Down F4
wait_window '^Error$' >/dev/null || fail "a missing default editor was not reported"
shot missing-editor
xdotool key Return
wait_gone '^Error$' || fail "the error box did not close"
[ -e "$root/editor.rec" ] && fail "the desktop's editor started in place of the missing one"
quit
grep -qF '"DefaultEditor"="no-such-editor-tp"' "$settings" || fail "the default editor setting was lost"

kill "$wm" 2>/dev/null
echo ok
