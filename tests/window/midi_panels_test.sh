#!/usr/bin/env bash
# The TUNE tab of the real program, against the simulated Vuro 2 in live
# mode, driven with the mouse and the keyboard:
#   each kind of element shows its panel, nothing selected shows the empty
#   one; two faders sending the same controller on one channel both warn,
#   and moving one off clears both; a page chosen in a bar stays chosen for
#   the next element of its kind; a button's "Type" replaces it on the canvas
#   and Ctrl+Z brings it back; a footswitch's "Type" shows its panel; the
#   edits of each panel kind reach the device in live mode.
#   midi_panels_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/canvas_helpers.sh"
. "$here/inspector_helpers.sh"

select_cell() { xdotool mousemove --window "$wid" "$(cell_x "$1")" "$(cell_y "$2")" click 1; sleep 0.5; }
expect_push_after() {
    for _ in $(seq 1 30); do [ "$(pushes)" -gt "$1" ] && return 0; sleep 0.1; done
    fail "live mode sent no layout to the device after: $2"
}

start_editor_in_live_mode

# Nothing selected: the empty panel.
expect_inspector "tabs TUNE|STYLE 0"

# A key: its panel, with its channel and its bars.
drag_tool "Key" 4 18
expect_inspector "panel Key"
expect_inspector "row Channel = 1"
expect_inspector "tabs Pressure|Vibrato 0"
import -window "$wid" "$shots/tune_key.png" || fail "screenshot failed"

# Two one-dimensional faders: the second takes the next free controller on its "Y abs" page.
drag_tool "Fader 1D" 14 10
expect_inspector "panel Fader1D"
expect_inspector "tabs Pressure|Y abs 1"
first=$(awk '/^row Controller = / { print $4; exit }' "$inspector_dump")
drag_tool "Fader 1D" 20 10
expect_inspector "panel Fader1D"
for _ in $(seq 1 30); do second=$(awk '/^row Controller = / { print $4; exit }' "$inspector_dump"); [ "$second" != "$first" ] && break; sleep 0.1; done
[ -n "$first" ] && [ "$second" != "$first" ] || fail "the faders took the controllers '$first' and '$second'"
expect_no_inspector "warning "

# The second fader's controller set to the first's: both panels warn.
before=$(pushes)
choose_in_list "Controller" $((first - second))
expect_inspector "row Controller = $first"
expect_inspector "warning Warning! Some CC are used simultaneously:"
grep -q "^warning .*Channel1: CC$first used 2 times" "$inspector_dump" || fail "the warning names no CC$first"
expect_push_after "$before" "the controller change"
import -window "$wid" "$shots/tune_fader_warning.png" || fail "screenshot failed"
select_cell 14 12
expect_inspector "warning Warning! Some CC are used simultaneously:"

# Moved one on, both are quiet again.
choose_in_list "Controller" 1
expect_no_inspector "warning "
select_cell 20 12
expect_no_inspector "warning "

# A page chosen in a bar stays chosen for the next fader shown.
click_middle_of "tab Pressure"
expect_inspector "tabs Pressure|Y abs 0"
select_cell 14 12
expect_inspector "panel Fader1D"
expect_inspector "tabs Pressure|Y abs 0"

# A two-dimensional fader and an API zone show their own panels; nothing selected, the empty one.
drag_tool "Fader 2D" 30 6
expect_inspector "panel Fader2D"
expect_inspector "tabs Pressure|X abs|Y abs 1"
select_cell 40 22
expect_no_inspector "panel Fader2D"
import -window "$wid" "$shots/tune_nothing_selected.png" || fail "screenshot failed"

# A button (the palette's is a program-change button) made a note button, then a
# control-change button; Ctrl+Z brings the note button back.
drag_tool "Button" 4 2
expect_inspector "panel Button Program Change"
choose_in_list "Type" -2
expect_inspector "panel Button Note"
buttons_before=$(awk '$1 == "element" && $2 == "GridElement"' "$canvas_dump" | wc -l)
before=$(pushes)
choose_in_list "Type" 1
expect_inspector "panel Button Control Change"
expect_push_after "$before" "the button's type"
[ "$(awk '$1 == "element" && $2 == "GridElement"' "$canvas_dump" | wc -l)" = "$buttons_before" ] || fail "the type change added or lost an element"
import -window "$wid" "$shots/tune_button_control_change.png" || fail "screenshot failed"
select_cell 40 22
xdotool key ctrl+z; sleep 0.8
select_cell 4 2
expect_inspector "panel Button Note"

# An edit of the note button reaches the device.
before=$(pushes)
choose_in_list "Channel" 2
expect_inspector "row Channel = 3"
expect_push_after "$before" "the note button's channel"

# Footswitch A: its type's panel; "Expressivity" shows the pedal's panel and reaches the device.
xdotool mousemove --window "$wid" $((cx + 170)) $((cy + 432)) click 1; sleep 0.6
expect_inspector "panel Footswitch"
before=$(pushes)
choose_in_list "Type" 5
expect_inspector "panel Footswitch Expressivity"
expect_push_after "$before" "the footswitch's type"
import -window "$wid" "$shots/tune_footswitch_expressivity.png" || fail "screenshot failed"

# An API zone: its index list.
drag_tool "API zone" 34 18
expect_inspector "panel API Zone"
expect_inspector "row Zone Index = "

close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
echo "PASS"
