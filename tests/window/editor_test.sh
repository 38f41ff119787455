# Sourced by the window tests that run the editor itself, after xvfb_session.sh:
# takes the test's two arguments (the program and the screenshot directory) and
# gives the helpers every such test uses.
#   app, shots            the arguments
#   log, dump             the editor's output, and the layout it writes (VUROLAB_LAYOUT_DUMP)
#   fail MESSAGE          ends the test, showing the editor's output
#   bounds_of NAME        "x y width height" of a named component, in the window's client coordinates
#   start_editor          starts the display and the editor, whose window it waits for: sets app_pid and wid
#   skip_with_desktop_dialogs  exits with 77 (skipped) where a desktop file dialog (zenity,
#                         kdialog) would show instead of the framework's own, which the tests drive
#   use_own_home          a home folder of the test's own (sets home and HOME), whose
#                         Documents the file dialogs start in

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
