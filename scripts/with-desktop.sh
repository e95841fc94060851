#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as on a desktop:
#   scripts/with-desktop.sh COMMAND [ARGUMENTS...]
# Starts Xvfb on a free display (1280 x 1024, 24 bits) and openbox with this shell's own
# environment, so that it finds its theme and stays running, waits until openbox manages the
# display, runs the command with DISPLAY set, and ends both. The command's exit status is this
# script's. Test programs keep their own temporary home (tests/support/TestMain.cpp).
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi

xvfb_pid=""
wm_pid=""
stop_desktop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    return 0
}
trap stop_desktop EXIT

# Up to five seconds for a condition, checked every tenth of a second.
wait_for() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

display_is_up()     { xdpyinfo -display ":$display" > /dev/null 2>&1; }
openbox_manages()   { xprop -display ":$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# A free display: no lock file and no socket (Xvfb's own lock settles a race with another run).
for attempt in $(seq 20); do
    display=$(( (RANDOM % 400) + 100 ))
    [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!

    if wait_for display_is_up; then
        break
    fi

    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done

if [ -z "$xvfb_pid" ]; then
    echo "error: no virtual X display could be started" >&2
    exit 1
fi

export DISPLAY=":$display"
openbox > /dev/null 2>&1 &
wm_pid=$!

if ! wait_for openbox_manages || ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "error: openbox did not start on $DISPLAY (does it find its theme in this environment?)" >&2
    exit 1
fi

status=0
"$@" || status=$?

# A window manager that died during the run makes its results those of a bare X server.
if ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "error: openbox stopped during the run on $DISPLAY" >&2
    [ "$status" -ne 0 ] || status=1
fi

exit "$status"
