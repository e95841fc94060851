#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as on a desktop:
#   scripts/with-desktop.sh [--bare] COMMAND [ARGUMENTS...]
# (--bare: a display without a window manager, for the unit tests and the validators.)
# Starts Xvfb on a free display (1280 x 1024, 24 bits) and openbox with this shell's own
# environment and the system's folders, so that it finds its theme and stays running, waits
# until openbox manages the display, runs the command with DISPLAY set, and ends both. The
# command's exit status is this script's. Test programs keep their own temporary home
# (tests/support/TestMain.cpp).
#
# A loaded machine can take seconds to bring up either program, so each gets a generous deadline
# (DESKTOP_START_SECONDS, default 60), and a desktop that does not come up is started afresh
# (five tries, 1, 2, 4 and 8 seconds apart). What Xvfb and openbox printed is shown whenever a try fails, so a failure in CI
# keeps its cause.
set -euo pipefail

with_window_manager=true
if [ "${1:-}" = --bare ]; then
    with_window_manager=false
    shift
fi

if [ $# -eq 0 ]; then
    echo "usage: $0 [--bare] COMMAND [ARGUMENTS...]" >&2
    exit 2
fi

start_seconds=${DESKTOP_START_SECONDS:-60}
logs=$(mktemp -d)
display=""
xvfb_pid=""
wm_pid=""

stop_desktop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    wm_pid=""
    xvfb_pid=""
    return 0
}
trap 'stop_desktop; rm -rf "$logs"' EXIT

# Waits until a condition holds, checked every tenth of a second, for up to start_seconds, and
# gives up early once the process whose ID is the first argument has ended.
wait_for() {
    local pid=$1
    shift
    local deadline=$((SECONDS + start_seconds))

    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done

    "$@"
}

display_is_up()     { xdpyinfo -display ":$display" > /dev/null 2>&1; }
display_is_known()  { grep -q '^[0-9][0-9]*$' "$logs/display"; }
openbox_manages()   {
    xprop -display ":$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

show_log() {
    local name=$1 file=$2
    echo "--- what $name printed:" >&2
    if [ -s "$file" ]; then sed 's/^/    /' "$file" >&2; else echo "    (nothing)" >&2; fi
}

# Xvfb claims the display's lock file and its sockets, the abstract one included, which a server
# with another /tmp (another sandbox on the machine) may hold: it ends at once when another server
# has any of them, where a display chosen by looking at /tmp alone could reach that other server.
# The display is one of thousands from 100 up, drawn at random, so that the many desktops of test
# programs side by side seldom meet, and none takes display 0, which the host tests that run
# without a display named keep for an X server of their own (JUCE falls back to it). A try that
# meets another server draws again. Xvfb prints the display's number once it takes connections
# (-displayfd).
start_xvfb() {
    : > "$logs/display"
    Xvfb ":$((100 + RANDOM % 30000))" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3> "$logs/display" > "$logs/xvfb.log" 2>&1 &
    xvfb_pid=$!

    if wait_for "$xvfb_pid" display_is_known; then
        display=$(cat "$logs/display")
        display_is_up && kill -0 "$xvfb_pid" 2>/dev/null && return 0
    fi

    echo "warning: Xvfb did not start within $start_seconds s, or ended" >&2
    show_log Xvfb "$logs/xvfb.log"
    return 1
}

# openbox gets the system's data and configuration folders after any the caller names, as a
# desktop session's environment always holds them: its theme and its rc.xml live there.
start_openbox() {
    DISPLAY=":$display" \
        XDG_DATA_DIRS="${XDG_DATA_DIRS:+$XDG_DATA_DIRS:}/usr/local/share:/usr/share" \
        XDG_CONFIG_DIRS="${XDG_CONFIG_DIRS:+$XDG_CONFIG_DIRS:}/etc/xdg" \
        openbox > "$logs/openbox.log" 2>&1 &
    wm_pid=$!
    local since=$SECONDS

    if wait_for "$wm_pid" openbox_manages && kill -0 "$wm_pid" 2>/dev/null; then
        if [ $((SECONDS - since)) -ge 10 ]; then
            echo "note: openbox took $((SECONDS - since)) s to start on :$display" >&2
        fi
        return 0
    fi

    if kill -0 "$wm_pid" 2>/dev/null; then
        echo "warning: openbox did not manage :$display within $start_seconds s" >&2
    else
        echo "warning: openbox ended on :$display before it managed the display" >&2
    fi

    show_log openbox "$logs/openbox.log"
    show_log Xvfb "$logs/xvfb.log"
    return 1
}

# On a busy two-core machine openbox now and then fails to connect to a server that has just
# answered, several times within a few seconds: the tries are spread over half a minute.
started=false
pause=1
for try in 1 2 3 4 5; do
    if start_xvfb && { [ "$with_window_manager" = false ] || start_openbox; }; then
        started=true
        break
    fi

    stop_desktop
    [ "$try" -eq 5 ] || sleep "$pause"
    pause=$((pause * 2))
done

if [ "$started" != true ]; then
    echo "error: no display started in five tries: Xvfb or openbox did not come up (see above)" >&2
    exit 1
fi

export DISPLAY=":$display"
status=0
"$@" || status=$?

# A window manager that died during the run makes its results those of a bare X server.
if [ "$with_window_manager" = true ] && ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "error: openbox stopped during the run on $DISPLAY" >&2
    show_log openbox "$logs/openbox.log"
    [ "$status" -ne 0 ] || status=1
fi

exit "$status"
