#!/bin/sh
# Runs the real program on the offscreen platform in a fresh home and checks what it leaves behind.
set -eu
exe=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/config" "$root/data" "$root/state" "$root/runtime"
chmod 700 "$root/runtime"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen
export TWINPANE_SCREENSHOT="$root/shot.png"
timeout 30 "$exe"
rc=$?
[ "$rc" -eq 0 ] || { echo "exit code $rc"; exit 1; }
[ -s "$root/shot.png" ] || { echo "no screenshot"; exit 1; }
head -c 8 "$root/shot.png" | od -An -c | grep -q 'P   N   G' || { echo "not a PNG"; exit 1; }
settings="$root/config/twinpane/settings.reg"
[ -f "$settings" ] || { echo "no settings written"; exit 1; }
# A first start saves the options with their defaults, and the version it upgraded the settings to; it
# packs with 7-Zip when that is installed.
packer=rar
if command -v 7z >/dev/null 2>&1 || command -v 7zz >/dev/null 2>&1; then packer=7z; fi
for line in '"IntOptions"=dword:00fb027e' '"SysOptions"=dword:0001de21' '"Language"=""' '"TEMPDir"="/' \
        '"MouseHoverTime"=dword:000000fa' '"TimeFormat"="%x %X"' '"DefaultEditor"=""' "\"DefaultPacker\"=\"$packer\"" \
        '[Viewer]' '"Options"=dword:00000000' '"ProductVersionMS"=dword:0001001c' '"ProductVersionLS"=dword:00000108'; do
    grep -qF -- "$line" "$settings" || { echo "settings lack $line"; cat "$settings"; exit 1; }
done
echo ok
