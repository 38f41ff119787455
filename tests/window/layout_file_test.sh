#!/usr/bin/env bash
# Saves a layout and opens it again in the real editor, as a user would:
#  - places a fader and a button on the empty canvas and photographs it;
#  - Ctrl+Shift+S opens the "Save Layout" dialog (the framework's own, as the
#    machine has no desktop dialogs), where the name "evening" is typed: the
#    editor writes evening.vkt into the documents folder;
#  - closing the window asks the exit question (the project has unsaved
#    changes); "Ok" quits;
#  - a new start shows an empty canvas; Ctrl+O opens the "Open Layout" dialog,
#    where evening.vkt is typed, and the canvas shows the same layout again,
#    pixel for pixel;
#  - with nothing unsaved, the window then closes without a question.
#   layout_file_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/canvas_helpers.sh"

skip_with_desktop_dialogs

# The editor's documents folder is the one of this home; it lives as long as the test.
use_own_home
trap 'stop_x_session; rm -rf "$home" "$dump"' EXIT

# Starts the editor again on the display of the first start (start_editor).
restart_editor() {
    VUROLAB_LAYOUT_DUMP="$dump" "$app" >>"$log" 2>&1 &
    app_pid=$!
    x_pids+=($app_pid)

    wid=$(wait_for_window "VuroLab for Vuro 2" 30) || true
    [ -n "$wid" ] || fail "no editor window after the restart"
    sleep 1
}

# Drops a palette button on a grid point, again when the desktop lost the drag.
place() {
    local before
    before=$(cell_now "$2" "$3")

    for _ in 1 2 3; do
        drag_tool "$1" "$2" "$3"
        [ "$(cell_now "$2" "$3")" != "$before" ] && return 0
    done
    fail "no \"$1\" appeared at grid point ($2, $3)"
}

# The canvas alone, with the mouse parked away from it.
shoot_canvas() {
    xdotool mousemove --window "$wid" 600 85
    sleep 0.5
    import -window "$wid" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$1" || fail "screenshot failed"
}

# The newest window of the editor other than the main one, once it shows.
other_window() {
    local found=""
    for _ in $(seq 1 50); do
        found=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -v "^$wid\$" | tail -n1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}

# 1. A layout by hand.
start_editor
xdotool windowactivate --sync "$wid" 2>/dev/null || true
find_canvas
shoot_canvas "$shots/layout_file_empty.png"
place "Fader 1D" 10 10
place "Button" 30 12
# A click on an empty cell leaves nothing selected, as a reopened layout shows it.
xdotool mousemove --window "$wid" "$(cell_x 40)" "$(cell_y 2)" click 1
sleep 0.3
shoot_canvas "$shots/layout_file_made.png"
[ "$(compare -metric AE "$shots/layout_file_empty.png" "$shots/layout_file_made.png" null: 2>&1)" != 0 ] \
    || fail "nothing was placed on the canvas"

# 2. Ctrl+Shift+S and the save dialog.
xdotool key --clearmodifiers ctrl+shift+s
answer_file_dialog "Save Layout" "evening" "$shots/layout_file_save_dialog.png"

saved="$home/Documents/evening.vkt"
for _ in $(seq 1 30); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "no evening.vkt was written (documents folder: $(ls -a "$home/Documents"))"
head -c 100 "$saved" | grep -q '<?xml version="1.0" encoding="UTF-8"?>' || fail "evening.vkt is no XML file"
grep -q '<VruoLabLayout name="evening"' "$saved" || fail "the saved layout is not named evening"

# 3. Closing asks the exit question; "Ok" quits.
wmctrl -i -c "$(printf "0x%x" "$wid")" || fail "could not ask the window to close"
question=$(other_window)
[ -n "$question" ] || fail "closing with unsaved changes asked nothing"
sleep 0.5
import -window "$question" "$shots/layout_file_exit_question.png" || true
eval "$(xdotool getwindowgeometry --shell "$question")"
[ "$WIDTH" = 500 ] || fail "the question is $WIDTH px wide, expected 500"
# "Ok" is the left one of the two buttons centred along the bottom.
xdotool mousemove "$((X + 193))" "$((Y + 200))" click 1

for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the editor did not quit after \"Ok\""
wait "$app_pid" || fail "the editor exited with an error"

# 4. A new start, Ctrl+O and the open dialog: the same canvas again.
restart_editor
xdotool windowactivate --sync "$wid" 2>/dev/null || true
find_canvas
shoot_canvas "$shots/layout_file_restarted.png"
[ "$(compare -metric AE "$shots/layout_file_empty.png" "$shots/layout_file_restarted.png" null: 2>&1)" = 0 ] \
    || fail "the editor did not start with an empty canvas"

xdotool mousemove --window "$wid" "$(cell_x 40)" "$(cell_y 2)" click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+o
answer_file_dialog "Open Layout" "evening.vkt" "$shots/layout_file_open_dialog.png"
# The canvas shows the last element it built selected: compare both with nothing selected.
xdotool mousemove --window "$wid" "$(cell_x 40)" "$(cell_y 2)" click 1
sleep 0.3
shoot_canvas "$shots/layout_file_reopened.png"

# Repaints of parts of the canvas may differ a little in their anti-aliasing (up to 10 of 255); nothing more is allowed.
difference=$(compare -metric AE -fuzz 5% "$shots/layout_file_made.png" "$shots/layout_file_reopened.png" "$shots/layout_file_difference.png" 2>&1 || true)
[ "$difference" = 0 ] || fail "the reopened canvas differs from the saved one in $difference pixels (see layout_file_difference.png)"

# 5. Opening a layout file leaves the project as it was: nothing to ask on closing.
close_and_wait_for_exit "$wid" "$app_pid" || fail "$close_error"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"

echo "layout file test passed; screenshots in $shots"
