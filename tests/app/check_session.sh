#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vandrel team
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the real game on an X server of its own (Xvfb, with openbox managing the
# windows) in a session without a D-Bus session bus: DBUS_SESSION_BUS_ADDRESS
# unset, a fresh empty XDG_RUNTIME_DIR, and a fake dbus-launch first on the PATH
# that records being run.
#
#   check_session.sh <vandrel> closed-menu   waits for the menu, closes it as a
#       player does (Alt+F4 to the window manager) and checks that the game ran no
#       other program and exited with status 0, without a leak report
#   check_session.sh <vandrel> server-gone   waits for the menu, kills the X
#       server and checks that the game ended without a leak report or a crash
#
# Exits 77 (skipped) where Xvfb, openbox, xdotool or xprop is missing.
set -uo pipefail

program=$1
mode=$2

for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

work=$(mktemp -d)
server=""
manager=""
game=""
cleanup() {
    for pid in $game $manager $server; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- game's stderr:"
    cat "$work/stderr" 2>/dev/null
    exit 1
}

# The server picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# openbox with its stock key bindings (Alt+F4 closes the active window), whatever
# the user running the tests has configured.
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# A window mapped before the window manager has taken over the screen may be left
# unmanaged and unmapped: wait for openbox to announce itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || fail "openbox did not start"

mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/dbus-launch" <<EOF
#!/bin/sh
echo "\$0 \$*" >>"$work/dbus-launch-ran"
exit 1
EOF
chmod +x "$work/bin/dbus-launch"

env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$work/runtime" PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb \
    "$program" >"$work/stdout" 2>"$work/stderr" &
game=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vandrel$' | head -n 1)
[ -n "$window" ] || fail "the menu window did not appear"

case $mode in
closed-menu)
    # A real close request: the window manager's Alt+F4 sends WM_DELETE_WINDOW.
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    ;;
server-gone)
    kill "$server"
    wait "$server" 2>/dev/null
    server=""
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac

# The game must end by itself within a minute.
for _ in $(seq 600); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game is still running"
wait "$game"
status=$?
game=""

[ -e "$work/dbus-launch-ran" ] && fail "the game ran dbus-launch: $(cat "$work/dbus-launch-ran")"
grep -q "LeakSanitizer" "$work/stderr" && fail "leak report"
grep -qi "AddressSanitizer\|runtime error" "$work/stderr" && fail "sanitizer report"
case $mode in
closed-menu)
    [ "$status" -eq 0 ] || fail "exit status $status, not 0"
    ;;
server-gone)
    # Qt ends the program when the connection breaks; it must not crash doing so.
    [ "$status" -lt 128 ] || fail "ended by signal $((status - 128))"
    ;;
esac
echo "$mode: exit status $status, dbus-launch not run"
