# Shared by the whole-program sessions under Xvfb: sourced by a script that runs itself again inside
# xvfb-run. Usage in the script:
#   . "$(dirname "$0")/../support/xvfb_session.sh"
#   xvfb_enter "$0" "$@"        # outside: checks the tools (exit 77), runs the script inside xvfb-run
#   ... inside: $exe and $root are set, the XDG folders are fresh, the window manager runs.
# With TP_SHOT_DIR set (and ImageMagick's import installed), `shot name` leaves screenshots there.

xvfb_enter() {
    script=$1
    shift
    if [ "${1:-}" != "--inside" ]; then
        for tool in xvfb-run xdotool openbox; do
            if ! command -v "$tool" >/dev/null 2>&1; then
                echo "skipped: $tool is not installed"
                exit 77
            fi
        done
        root=$(mktemp -d "${TMPDIR:-/tmp}/twinpane-xvfb-XXXXXX")
        trap 'rm -rf "$root"' EXIT
        xvfb-run -a -s "-screen 0 1280x800x24" sh "$script" --inside "$1" "$root"
        exit $?
    fi
    exe=$2
    root=$3
    mkdir -p "$root/config" "$root/data" "$root/state" "$root/runtime" "$root/home"
    chmod 700 "$root/runtime"
    export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state"
    export XDG_RUNTIME_DIR="$root/runtime" HOME="$root/home"
    unset QT_QPA_PLATFORM
    settings="$root/config/twinpane/settings.reg"
    # On a real X server Qt talks to D-Bus, whose library keeps an allocation to the end on purpose.
    printf 'leak:libdbus-1.so\n' >"$root/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/lsan.supp"
    openbox >/dev/null 2>&1 &
    wm=$!
    # The window manager is ready once it has announced itself on the root window.
    n=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        [ $n -lt 50 ] || fail "the window manager did not start"
        sleep 0.2
        n=$((n + 1))
    done
}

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

# Waits up to 10 seconds until the test command given as arguments succeeds.
wait_until() {
    n=0
    until "$@"; do
        [ $n -lt 50 ] || return 1
        sleep 0.2
        n=$((n + 1))
    done
}

visible_windows() { xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null | wc -l; }
# Whether the program shows more windows than the count given (taken before a key that opens one).
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }

# Starts the program with these arguments and waits for its main window ($main).
start() {
    "$exe" "$@" >"$root/out.log" 2>&1 &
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
