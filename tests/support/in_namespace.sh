#!/bin/sh
# Runs a test program where it may mount a tmpfs and act as another user: as it is for root; for anyone
# else as root of a user and mount namespace of its own, when the kernel allows one. There the user is
# root over its own files only, mounts stay inside, and with newuidmap (package uidmap) and a range of
# ids in /etc/subuid and /etc/subgid the ids up to 65535 exist too, so a test can run a step as "nobody".
# Without a namespace the program runs as it is, and the tests that need one say why they skip.
#
# Usage: in_namespace.sh <program> [arguments...]
set -u

[ "$(id -u)" -eq 0 ] && exec "$@"
unshare --user --map-root-user true 2>/dev/null || exec "$@"

user=$(id -un)
subuid=$(awk -F: -v u="$user" -v n="$(id -u)" '($1 == u || $1 == n) && $3 >= 65535 { print $2; exit }' \
    /etc/subuid 2>/dev/null)
subgid=$(awk -F: -v u="$user" -v n="$(id -g)" '($1 == u || $1 == n) && $3 >= 65535 { print $2; exit }' \
    /etc/subgid 2>/dev/null)
if [ -z "$subuid" ] || [ -z "$subgid" ] || ! command -v newuidmap >/dev/null 2>&1 ||
    ! command -v newgidmap >/dev/null 2>&1; then
    # Root over this user's own files alone: enough for a tmpfs, not for another user.
    exec unshare --user --map-root-user --mount "$@"
fi

# The program waits in its namespace until the ids are mapped from outside, by the setuid helpers.
sync=$(mktemp -u "${TMPDIR:-/tmp}/twinpane-ns-XXXXXX")
mkfifo -m 600 "$sync" || exec unshare --user --map-root-user --mount "$@"
unshare --user --mount sh -c 'read go <"$0"; rm -f "$0"; [ "$go" = go ] || exit 125; shift; exec "$@"' \
    "$sync" "$@" &
inside=$!
if newuidmap "$inside" 0 "$(id -u)" 1 1 "$subuid" 65535 && newgidmap "$inside" 0 "$(id -g)" 1 1 "$subgid" 65535
then
    echo go >"$sync"
    wait "$inside"
    exit $?
fi
# The helpers refused: the program never started; it runs as root over this user's files alone.
echo no >"$sync"
wait "$inside"
exec unshare --user --map-root-user --mount "$@"
