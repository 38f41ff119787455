#!/usr/bin/env bash
# The TUNE tab of keyboards in the real program, against the simulated Vuro 2
# in live mode, driven with the mouse and the keyboard:
#   a key grid's "MPE" switch turns "Channel" into "Nb channel" with 7 member
#   channels, a 48-semitone pitch-bend range, "MPE Master" and the CC 74
#   section, reaches the device by the next live tick, and is undone in one step; off, it
#   gives channel 1 and 12 semitones; the CC 74 rows follow "Gesture"; a
#   line spacing switches "Show Offscale"; the drum pad shows no scale, the
#   piano keyboard no line spacing.
#   keyboard_midi_panels_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/canvas_helpers.sh"
. "$here/inspector_helpers.sh"

now_ms() { date +%s%3N; }
value_of() { awk -v p="row $1 = " 'index($0, p) == 1 { v = substr($0, length(p) + 1); sub(/ @ [-0-9 ]*$/, "", v); print v; exit }' "$inspector_dump"; }
# Scrolls the inspector (wheel button 5: down, 4: up) over the rows' labels; the rows' places are dumped
# anew when the keyboard is selected again (from an empty cell).
scroll_inspector() {
    xdotool mousemove --window "$wid" 975 400 click --repeat "$2" --delay 60 "$1"; sleep 0.5
    xdotool mousemove --window "$wid" "$(cell_x 40)" "$(cell_y 22)" click 1; sleep 0.5
    xdotool mousemove --window "$wid" "$(cell_x "$kx")" "$(cell_y "$ky")" click 1; sleep 0.8
}
undo_on_canvas() {
    xdotool mousemove --window "$wid" "$(cell_x 40)" "$(cell_y 22)" click 1; sleep 0.4
    for _ in $(seq 1 "$1"); do xdotool key ctrl+z; sleep 0.5; done
    xdotool mousemove --window "$wid" "$(cell_x "$kx")" "$(cell_y "$ky")" click 1; sleep 0.8
}
# the rows of the CC 74 section: the labels from "Gesture" up to the next section's first row
cc74_rows() { awk '/^row Gesture = / { on = 1 } on && /^(row|tabs|warning)/ { if (!/^row (Gesture|Initial value|Min\/Max) /) exit; print $2 }' "$inspector_dump" | tr '\n' ' '; }

start_editor_in_live_mode

# A key grid, MPE off: its channel, line spacing and default values.
drag_tool "Keygrid" 30 17
expect_inspector "panel KeyGrid"
expect_inspector "row MPE = off"
expect_inspector "row Channel = "
expect_inspector "row Degrees = "
expect_inspector "row Scale = "
expect_no_inspector "row MPE Master"
expect_no_inspector "row Gesture"
channel_before=$(value_of "Channel"); range_before=$(value_of "PB Range")
read -r kx ky <<<"$(awk '$1 == "element" { x = $4; y = $5 } END { print x + 1, y + 1 }' "$canvas_dump")"
import -window "$wid" "$shots/tune_keygrid.png" || fail "screenshot failed"

# MPE on: member channels, the master channel and CC 74; the device has it by the next live tick.
sleep 2   # the drop's own transfer done
before=$(pushes)
read -r x y w h <<<"$(inspector_bounds "row MPE =")"
click_started=$(now_ms)
xdotool mousemove --window "$wid" $((x + w - 15)) $((y + h / 2)) click 1
for _ in $(seq 1 100); do [ "$(pushes)" -gt "$before" ] && break; sleep 0.01; done
took=$(( $(now_ms) - click_started ))
[ "$(pushes)" -gt "$before" ] || fail "live mode sent no layout after the MPE switch"
echo "the MPE switch reached the device's log $took ms after the click"
# Live mode sends on a 250 ms tick; the packet-by-packet transfer of the 7880 bytes, each
# packet acknowledged through the message thread, and this polling come on top: 300 to
# 550 ms on a busy machine. What is checked is that the switch goes by the next tick
# or so, not a queue or a later edit.
[ "$took" -le 1000 ] || fail "the MPE switch took $took ms to reach the device"
expect_inspector "row MPE = on"
expect_inspector "row MPE Master = Channel 1"
expect_inspector "row Nb channel = 7"
expect_inspector "row PB Range = 48"
expect_inspector "row Gesture = "
import -window "$wid" "$shots/tune_keygrid_mpe.png" || fail "screenshot failed"

# The CC 74 rows follow "Gesture": "None" leaves it alone, "X Relative" shows all three.
scroll_inspector 5 12
expect_inspector "row MPE = on"
gesture=$(value_of "Gesture")
case "$gesture" in
    None) to_none=0; to_relative=4 ;;
    Pressure) to_none=-1; to_relative=3 ;;
    "X Absolute") to_none=-2; to_relative=2 ;;
    "Y Absolute") to_none=-3; to_relative=1 ;;
    "X Relative") to_none=-4; to_relative=0 ;;
    *) to_none=-5; to_relative=-1 ;;
esac
choose_in_list "Gesture" "$to_relative"
expect_inspector "row Gesture = X Relative"
[ "$(cc74_rows)" = "Gesture Initial Min/Max " ] || fail "with X Relative the CC 74 rows are: $(cc74_rows)"
choose_in_list "Gesture" -4
expect_inspector "row Gesture = None"
[ "$(cc74_rows)" = "Gesture " ] || fail "with None the CC 74 rows are: $(cc74_rows)"
: "$to_none"

# One undo takes the gesture back; two more the switch with everything it wrote.
undo_on_canvas 1
expect_inspector "row Gesture = X Relative"
undo_on_canvas 2
expect_inspector "row MPE = off"
expect_inspector "row Channel = $channel_before"
expect_inspector "row PB Range = $range_before"
expect_no_inspector "row MPE Master"

# On and off again: channel 1 and 12 semitones.
scroll_inspector 4 20
click_right_of "row MPE ="
expect_inspector "row Nb channel = 7"
click_right_of "row MPE ="
expect_inspector "row MPE = off"
expect_inspector "row Channel = 1 "
expect_inspector "row PB Range = 12"
expect_no_inspector "row Gesture"

# A line spacing picked switches "Show Offscale" to the mode it applies in.
offscale=$(value_of "Show Offscale")
if [ "$offscale" = "off" ]; then choose_in_list "Semitones" 1; expected=on; else choose_in_list "Degrees" 1; expected=off; fi
expect_inspector "row Show Offscale = $expected"
import -window "$wid" "$shots/tune_keygrid_spacing.png" || fail "screenshot failed"
if [ "$expected" = "on" ]; then choose_in_list "Degrees" 1; expected=off; else choose_in_list "Semitones" 1; expected=on; fi
expect_inspector "row Show Offscale = $expected"

# The drum pad hides the scale and the degrees; the piano keyboard has no line spacing.
drag_tool "Drumpad" 8 4
expect_inspector "panel Drumpad"
expect_inspector "row Semitones = "
expect_no_inspector "row Scale = "
expect_no_inspector "row Degrees = "
import -window "$wid" "$shots/tune_drumpad.png" || fail "screenshot failed"

drag_tool "Keyboard" 8 17
expect_inspector "panel Keyboard"
expect_inspector "row Scale = "
expect_no_inspector "row Semitones = "
expect_no_inspector "row Show Offscale"
before=$(pushes)
click_right_of "row MPE ="
expect_inspector "row Nb channel = 7"
for _ in $(seq 1 25); do [ "$(pushes)" -gt "$before" ] && break; sleep 0.01; done
[ "$(pushes)" -gt "$before" ] || fail "live mode sent no layout after the keyboard's MPE switch"
import -window "$wid" "$shots/tune_keyboard_mpe.png" || fail "screenshot failed"

close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
echo "PASS"
