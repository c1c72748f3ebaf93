#!/bin/sh
# Packs and extracts with the real program on a virtual X server, through the keyboard as a user would:
# Ctrl+Q selects three files, Shift+F1 packs them with 7-Zip into <folder>.7z, which then shows in the
# panel; Shift+F2 on it extracts into the other panel's folder; the "zip" packer makes an archive that
# unzip reads. With TP_SHOT_DIR set it leaves screenshots there.
#
# Usage: xvfb_archivers_test.sh <twinpane>. Exit code 77 means skipped (the tools are missing).
set -u

. "$(dirname "$0")/../support/xvfb_session.sh"
xvfb_enter "$0" "$@"

for tool in 7z unzip; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

left="$root/tree/w/"
right="$root/tree/out/"
mkdir -p "$left" "$right"
for f in a.txt b.txt "c d.txt"; do echo "$f" >"$left/$f"; done
echo log >"$left/notes.log"

start "$left" -r "$right"

# Ctrl+Q selects the three text files; Shift+F1 asks how to pack them, 7-Zip first (installed).
xdotool key ctrl+q
wait_window '^Select files$' >/dev/null || fail "Ctrl+Q did not ask for a mask"
xdotool type --delay 50 '*.txt'
xdotool key Return
wait_gone '^Select files$' || fail "Enter did not close the mask question"
xdotool key shift+F1
wait_window '^Pack$' >/dev/null || fail "Shift+F1 did not open the pack dialog"
shot pack-dialog
xdotool key Return
wait_until test -s "$left/w.7z" || fail "no archive was made"
[ "$(7z l -ba -slt "$left/w.7z" | grep -c '^Path = ')" = 3 ] || fail "the archive does not hold the three files"
# The panel shows the archive at its next look at the folder; sorted by extension, "7z" comes first,
# right after "..".
sleep 2
xdotool key Home Down
shot archive-in-panel

xdotool key shift+F2
wait_window '^Extract$' >/dev/null || fail "Shift+F2 on the archive did not open the extract dialog"
shot extract-dialog
xdotool key Return
wait_until test -e "$right/c d.txt" || fail "nothing was extracted into the other panel's folder"
[ "$(cat "$right/c d.txt")" = "c d.txt" ] || fail "the extracted file differs"
sleep 2
shot extracted

# The "zip" packer, chosen in "Pack with": an archive that unzip reads.
xdotool key ctrl+q
wait_window '^Select files$' >/dev/null || fail "Ctrl+Q did not ask for a mask the second time"
xdotool key ctrl+a
xdotool type --delay 50 '*.txt'
xdotool key Return
wait_gone '^Select files$' || { shot select-stuck; fail "Enter did not close the mask question the second time"; }
xdotool key shift+F1
wait_window '^Pack$' >/dev/null || fail "Shift+F1 did not open the pack dialog again"
xdotool key alt+w
xdotool key z
shot pack-with-zip
xdotool key Return
wait_until test -s "$left/w.zip" || fail "the zip packer made no archive"
unzip -l "$left/w.zip" | grep -q 'c d.txt' || fail "unzip cannot read the archive: $(unzip -l "$left/w.zip" 2>&1)"

quit
grep -q '"DefaultPacker"="7z"' "$settings" || fail "the first start did not choose 7-Zip: $(grep DefaultPacker "$settings")"
grep -q '^\[Packers\\7z\]' "$settings" || fail "the packers were not saved"
echo "ok"
