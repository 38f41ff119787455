# Sourced by the window tests that run the editor itself, after xvfb_session.sh:
# takes the test's two arguments (the program and the screenshot directory) and
# gives the helpers every such test uses.
#   app, shots            the arguments
#   log, dump             the editor's output, and the layout it writes (VUROLAB_LAYOUT_DUMP)
#   fail MESSAGE          ends the test, showing the editor's output
#   bounds_of NAME        "x y width height" of a named component, in the window's client coordinates
#   start_editor          starts the display and the editor, whose window it waits for: sets app_pid and wid
#   resize_until W H COMMAND...  asks for that client size until COMMAND succeeds (tried every
#                         0.1 s); a request the window manager or the editor let go by is made
#                         again; returns 1 after 10 s
#   lay_out_at W H        resizes the window to that client size and waits until the editor has
#                         laid itself out at it (and so written the layout afresh); fails after 10 s
#   relayout              lays the window out again at its size (one pixel taller and back), so
#                         the layout is written afresh
#   relayout_until SECONDS COMMAND...  lays the window out again every quarter second until
#                         COMMAND succeeds on the fresh layout; returns 1 after SECONDS
#   skip_with_desktop_dialogs  exits with 77 (skipped) where a desktop file dialog (zenity,
#                         kdialog) would show instead of the framework's own, which the tests drive
#   use_own_home          a home folder of the test's own (sets home and HOME), whose
#                         Documents the file dialogs start in
#   answer_file_dialog TITLE TEXT SHOT  types TEXT into the file box of the framework's file
#                         dialog titled TITLE, photographs the dialog as SHOT and confirms it

app="$1"
shots="$2"
mkdir -p "$shots"
log=$(mktemp)
dump=$(mktemp)

fail() { echo "FAIL: $*" >&2; echo "--- editor output:" >&2; cat "$log" >&2; exit 1; }

bounds_of() { awk -v n="$1" '{ name = $1; for (i = 2; i <= NF - 4; i++) name = name " " $i; if (name == n) print $(NF-3), $(NF-2), $(NF-1), $NF }' "$dump"; }

start_editor() {
    start_x_session
    VUROLAB_LAYOUT_DUMP="$dump" "$app" >"$log" 2>&1 &
    app_pid=$!
    x_pids+=($app_pid)

    local title="VuroLab for Vuro 2"
    wid=$(wait_for_window "$title" 30) || true
    [ -n "$wid" ] || fail "no window titled \"$title\""
    sleep 1
}

resize_until() {
    local width="$1" height="$2"
    shift 2
    for _ in 1 2 3 4 5; do
        xdotool windowsize "$wid" "$width" "$height"
        for _ in $(seq 1 20); do
            "$@" && return 0
            sleep 0.1
        done
    done
    return 1
}

laid_out_at() { [ "$(bounds_of mainComponent)" = "0 0 $1 $2" ]; }

lay_out_at() {
    resize_until "$1" "$2" laid_out_at "$1" "$2" || fail "the layout was not written for $1x$2 (got: $(bounds_of mainComponent))"
}

relayout() {
    local w h
    read -r _ _ w h <<<"$(bounds_of mainComponent)"
    lay_out_at "$w" $((h + 1))
    lay_out_at "$w" "$h"
}

relayout_until() {
    local seconds="$1"
    shift
    for _ in $(seq 1 $((seconds * 4))); do
        relayout
        "$@" && return 0
        sleep 0.25
    done
    return 1
}

skip_with_desktop_dialogs() {
    for desktop_dialog in zenity kdialog; do
        if command -v "$desktop_dialog" >/dev/null; then
            echo "skipped: $desktop_dialog would show the file dialogs"
            exit 77
        fi
    done
}

use_own_home() {
    home=$(mktemp -d)
    mkdir -p "$home/Documents"
    export HOME="$home"
}

answer_file_dialog() {
    local dialog
    dialog=$(wait_for_window "$1" 15) || true
    [ -n "$dialog" ] || fail "no \"$1\" dialog"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    sleep 0.5
    # Into its "file:" box, just above the buttons along its foot.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 64))" click 1
    sleep 0.3
    xdotool type --delay 30 "$2"
    sleep 0.3
    import -window "$dialog" "$3" || true
    sleep 0.3

    # A typed path's first Return only goes to its folder and selects the file; the next one opens it.
    for _ in 1 2 3; do
        xdotool key Return
        sleep 1
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    done
    fail "the \"$1\" dialog stayed open"
}
