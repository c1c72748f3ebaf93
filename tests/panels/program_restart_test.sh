#!/bin/sh
# Runs the real program twice over one settings folder: the first start opens the folders given on the
# command line, the second one (without any) must come back on them.
set -eu
exe=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/config" "$root/data" "$root/state" "$root/runtime" "$root/home" "$root/left dir" "$root/right"
chmod 700 "$root/runtime"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime" HOME="$root/home" QT_QPA_PLATFORM=offscreen
export TWINPANE_SCREENSHOT="$root/shot.png"
cd "$root/home"
timeout 30 "$exe" "$root/left dir" -r "$root/right" || { echo "first start failed"; exit 1; }
timeout 30 "$exe" || { echo "second start failed"; exit 1; }
settings="$root/config/twinpane/settings.reg"
# Each panel's section holds its folder again after the second run.
awk -v left="\"Path\"=\"$root/left dir/\"" -v right="\"Path\"=\"$root/right/\"" '
    /^\[/ { section = $0 }
    section == "[Settings\\Left]" && $0 == left { l = 1 }
    section == "[Settings\\Right]" && $0 == right { r = 1 }
    END { exit !(l && r) }' "$settings" || { echo "the panels did not come back"; cat "$settings"; exit 1; }
echo ok
