#!/bin/sh
# Installs the Debian packages Twinpane needs, when any are missing. Sourced by ./run and ./test.
# Works as root and through sudo; waits for the package lock instead of failing.

TP_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev qt6-base-dev qt6-svg-dev qt6-multimedia-dev libglib2.0-dev libbenchmark-dev ccache"
TP_RUN_PACKAGES="adwaita-icon-theme qt6-image-formats-plugins libqt6svg6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav xdg-utils zip unzip p7zip-full shared-mime-info fonts-liberation fonts-symbola"
TP_TEST_PACKAGES="xvfb xauth xdotool x11-utils openbox poppler-utils desktop-file-utils appstream uidmap"
# The formatting check of CI wants the version the tree was formatted with (Debian 12's is 14).
TP_CI_PACKAGES="clang-format"

tp_missing_packages() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || printf '%s ' "$p"
    done
}

tp_install_packages() {
    missing=$(tp_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "These packages are missing and neither root nor sudo is available: $missing" >&2
        return 1
    fi
    echo "Installing: $missing"
    # Lock::Timeout makes apt wait for another package manager instead of failing at once.
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq || return 1
    # shellcheck disable=SC2086
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends $missing || return 1
}
