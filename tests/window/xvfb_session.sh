# Sourced by the window tests: starts a private Xvfb display with openbox as
# the window manager, and tears both down when the test script exits.
#   start_x_display   -> exports DISPLAY (Xvfb alone)
#   start_x_session   -> exports DISPLAY (Xvfb and openbox)
#   wait_for_window TITLE [SECONDS] -> prints the window id, once it stays the same
#   wait_for_dialog PID WINDOW [SECONDS] -> prints the id of another visible window
#                                           of the program (a dialog it shows), or nothing
#   answer_ok PID WINDOW [SECONDS] -> clicks "Ok" in the program's question once it shows;
#                                     fails (1) when none shows
#   close_and_wait_for_exit WINDOW PID [ok] -> closes the window as a user would and
#                                         waits for the program to end cleanly; with
#                                         "ok", answers "Ok" should it ask about unsaved
#                                         changes ($close_asked is then 1); on failure
#                                         $close_error says why

set -eu

x_pids=()

stop_x_session()
{
    for pid in "${x_pids[@]:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
}
trap stop_x_session EXIT

start_x_display()
{
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp >"$fdfile" 2>/dev/null &
    x_pids+=($!)

    for _ in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        sleep 0.1
    done
    [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; return 1; }

    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
}

start_x_session()
{
    # openbox owns the WM selection once it is ready to manage windows. On a
    # busy machine that can take a while. Should it exit early (once in a while
    # it cannot open a display just started while another test's display shuts
    # down), the display and openbox are started afresh, up to three times.
    local attempt pid xvfb
    for attempt in 1 2 3; do
        start_x_display || return 1
        xvfb=${x_pids[${#x_pids[@]}-1]}

        openbox --sm-disable >/dev/null 2>&1 &
        pid=$!
        x_pids+=($pid)

        for _ in $(seq 1 600); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done

        kill "$pid" "$xvfb" 2>/dev/null || true
        wait "$pid" "$xvfb" 2>/dev/null || true
    done

    echo "openbox did not start" >&2
    return 1
}

wait_for_window()
{
    local title="$1" seconds="${2:-30}" id="" next

    # xdotool fails outright when a window goes while it looks: ask again.
    for _ in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1) || true
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || return 1

    # A window built anew while the program starts (a look-and-feel change does
    # that) gets a new id: wait until the id stays the same for a second.
    for _ in $(seq 1 10); do
        sleep 1
        next=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1) || true
        [ -n "$next" ] && [ "$next" = "$id" ] && break
        [ -n "$next" ] && id="$next"
    done
    echo "$id"
}

wait_for_dialog()
{
    local pid="$1" main="$2" seconds="${3:-10}" w
    for _ in $(seq 1 $((seconds * 10))); do
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            [ "$w" != "$main" ] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
}

answer_ok()
{
    local question
    question=$(wait_for_dialog "$1" "$2" "${3:-10}")
    [ -n "$question" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$question")"
    xdotool mousemove --window "$question" $((WIDTH / 2 - 58)) $((HEIGHT - 30)) click 1   # "Ok", left of "Cancel"
}

window_size()
{
    # Prints "WIDTHxHEIGHT" of the window's client area.
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "${WIDTH}x${HEIGHT}"
}

frame_size()
{
    # Prints "WIDTHxHEIGHT" of the window with the window manager's frame,
    # which is what the editor's minimum size applies to.
    local size extents left right top bottom
    size=$(window_size "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    echo "$(( ${size%x*} + left + right ))x$(( ${size#*x} + top + bottom ))"
}

close_and_wait_for_exit()
{
    local wid="$1" pid="$2" answer="${3:-}" rc=0
    close_error=""
    close_asked=0

    if ! wmctrl -i -c "$(printf "0x%x" "$wid")"; then
        close_error="could not ask the window to close"
        return 1
    fi

    if [ "$answer" = ok ] && answer_ok "$pid" "$wid" 3; then
        close_asked=1
    fi

    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done

    if kill -0 "$pid" 2>/dev/null; then
        close_error="the editor did not quit after its window was closed"
        return 1
    fi

    wait "$pid" || rc=$?

    if [ "$rc" != 0 ]; then
        close_error="the editor exited with $rc"
        return 1
    fi
}
