#!/bin/sh
# Installs the build into a temporary prefix as a packager would, checks that the desktop entry, the icon,
# the software-centre description, the help and the program are where desktops look for them, validates
# the entry and the description with the desktop's own tools, and starts the installed program once.
#
# Usage: install_check.sh <build dir>
set -eu
build=$1
id=org.kelvane.Twinpane
root=$(mktemp -d "${TMPDIR:-/tmp}/twinpane-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix="$root/prefix"

fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1 || fail "cmake --install: $(cat "$root/install.log")"
for file in bin/twinpane \
    "share/applications/$id.desktop" \
    "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/metainfo/$id.metainfo.xml" \
    share/twinpane/help/twinpane.html; do
    [ -e "$prefix/$file" ] || fail "$file was not installed"
done
grep -qx 'Exec=twinpane %f' "$prefix/share/applications/$id.desktop" || fail "the entry does not start twinpane with a path"
grep -qx 'MimeType=inode/directory;' "$prefix/share/applications/$id.desktop" || fail "the entry does not open folders"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# The installed program starts from the prefix, shows its window and ends (a picture of it is the sign).
mkdir -p "$root/config" "$root/data" "$root/state" "$root/runtime" "$root/home"
chmod 700 "$root/runtime"
XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state" \
    XDG_RUNTIME_DIR="$root/runtime" HOME="$root/home" QT_QPA_PLATFORM=offscreen \
    TWINPANE_SCREENSHOT="$root/shot.png" timeout 60 "$prefix/bin/twinpane" "file://$root/home" \
    >"$root/run.log" 2>&1 || fail "the installed program failed: $(cat "$root/run.log")"
[ -s "$root/shot.png" ] || fail "the installed program showed no window"
echo ok
