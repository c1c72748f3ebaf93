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
[ -f "$root/config/twinpane/settings.reg" ] || { echo "no settings written"; exit 1; }
echo ok
