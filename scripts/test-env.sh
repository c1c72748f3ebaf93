#!/bin/sh
# Points every XDG folder and HOME at fresh temporary folders, removed at the end of the calling script,
# so that tests never touch the user's files. Sourced by ./test and .ci/run.

tp_test_environment() {
    tp_test_root=$(mktemp -d "${TMPDIR:-/tmp}/twinpane-test-XXXXXX")
    trap 'rm -rf "$tp_test_root"' EXIT
    mkdir -p "$tp_test_root/config" "$tp_test_root/data" "$tp_test_root/state" "$tp_test_root/runtime" \
        "$tp_test_root/home"
    chmod 700 "$tp_test_root/runtime"
    export XDG_CONFIG_HOME="$tp_test_root/config" XDG_DATA_HOME="$tp_test_root/data"
    export XDG_STATE_HOME="$tp_test_root/state" XDG_RUNTIME_DIR="$tp_test_root/runtime"
    export HOME="$tp_test_root/home"
}
