#!/usr/bin/env bash
# The STYLE tab of the real program, against the simulated Vuro 2 in live
# mode, driven as a user would with the mouse and the keyboard:
#   a key's style kind becomes "Edge Color", its "Edge" colour is typed into
#   the picker's "Hex" field and its edge cells turn green; undo takes it back;
#   "Linear Gradient" shows its three rows; "90 deg" turns the key; the slide
#   animation's "Halo" hides "Speed" and "Disabled" leaves "Shape" alone;
#   a swatch stored on the key is there on a fader; selecting every kind of
#   element changes neither the layout, nor the unsaved mark, nor what the
#   device receives; a drum pad selected puts the picker on its pad's style,
#   and a colour typed there turns the pads green.
# The program writes what the inspector shows (VUROLAB_INSPECTOR_DUMP), the
# canvas (VUROLAB_CANVAS_DUMP) and its panels (VUROLAB_LAYOUT_DUMP).
#   appearance_panels_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/canvas_helpers.sh"
. "$here/inspector_helpers.sh"

is_green() { read -r r g b <<<"$1"; [ "$g" -gt 180 ] && [ "$r" -lt 80 ] && [ "$b" -lt 80 ]; }

# once the device's project has arrived, in live mode
start_editor_in_live_mode

# A key dropped on the canvas is selected: the STYLE tab shows its panel.
drag_tool "Key" 10 12
click_middle_of "tab STYLE"
expect_inspector "panel Key"
expect_inspector "row Style = Circular Gradient"
import -window "$wid" "$shots/style_key.png" || fail "screenshot failed"
read -r kx ky kw kh <<<"$(awk '$1 == "element" && $2 == "GridElement" { print $4, $5, $6, $7 }' "$canvas_dump")"
[ -n "$kx" ] || fail "no key on the canvas"

# "Edge Color", two entries below "Circular Gradient"; then its "Edge" colour to 00FF00 through "Hex".
choose_in_list "Style" 2
expect_inspector "row Style = Edge Color"
expect_inspector "row Edge = FF2AAA"
click_right_of "row Edge ="
expect_inspector "picker FF2AAA"
click_middle_of "picker "
xdotool key ctrl+a; xdotool type --delay 50 "00FF00"; xdotool key Return; sleep 0.8
expect_inspector "row Edge = 00FF00"
is_green "$(cell_now "$kx" "$ky")" || fail "the key's edge cell ($kx, $ky) is $(cell_now "$kx" "$ky"), not green"

# In live mode the edit reaches the device.
pushed=$(grep -c "received layout" "$device_log" || true)
for _ in $(seq 1 30); do [ "$(grep -c "received layout" "$device_log" || true)" -gt 0 ] && break; sleep 0.1; done
[ "$(grep -c "received layout" "$device_log" || true)" -gt 0 ] || fail "live mode sent no layout to the device"
import -window "$wid" "$shots/style_edge_green.png" || fail "screenshot failed"

# Ctrl+Z on the canvas takes the colour back: the cell and, once the key is selected again, the row.
xdotool mousemove --window "$wid" "$(cell_x 30)" "$(cell_y 20)" click 1; sleep 0.4
xdotool key ctrl+z; sleep 0.8
is_green "$(cell_now "$kx" "$ky")" && fail "undo left the edge green"
xdotool mousemove --window "$wid" "$(cell_x $((kx + 1)))" "$(cell_y $((ky + 1)))" click 1; sleep 0.5
expect_inspector "row Edge = FF2AAA"

# "Linear Gradient" (three entries up) shows "Start", "End", "Grad angle"; undo gives the edge colour back.
choose_in_list "Style" -3
expect_inspector "row Style = Linear Gradient"
for row in "Start" "End" "Grad angle"; do expect_inspector "row $row ="; done
expect_no_inspector "row Edge ="
xdotool mousemove --window "$wid" "$(cell_x 30)" "$(cell_y 20)" click 1; sleep 0.4
xdotool key ctrl+z; sleep 0.8
xdotool mousemove --window "$wid" "$(cell_x $((kx + 1)))" "$(cell_y $((ky + 1)))" click 1; sleep 0.5
expect_inspector "row Style = Edge Color"
expect_inspector "row Edge = FF2AAA"

# "90 deg" turns the key (orientation 3 is "0 deg", 2 is "90 deg").
choose_in_list "Orientation" 1
expect_inspector "row Orientation = 90 deg"
for _ in $(seq 1 30); do awk '$1 == "element" && $2 == "GridElement" { print $8 }' "$canvas_dump" | grep -qx 2 && break; sleep 0.1; done
awk '$1 == "element" && $2 == "GridElement" { print $8 }' "$canvas_dump" | grep -qx 2 || fail "the key did not turn"

# Finger animation, Slide tab (a key's slide starts disabled): "Glow" shows "Speed",
# "Halo" hides it, "Disabled" leaves "Shape" alone.
click_middle_of "tab Slide"
expect_inspector "tabs Click|Slide|Release 1"
expect_inspector "row Shape = Disabled"
expect_no_inspector "row Speed ="
choose_in_list "Shape" -2
expect_inspector "row Shape = Glow"
expect_inspector "row Speed ="
choose_in_list "Shape" 1
expect_inspector "row Shape = Halo"
expect_no_inspector "row Speed ="
choose_in_list "Shape" 1
expect_inspector "row Shape = Disabled"
expect_no_inspector "row Coloring ="
import -window "$wid" "$shots/style_animation.png" || fail "screenshot failed"

# A swatch stored while the key is selected is there when a fader is selected.
click_right_of "row Edge ="
expect_inspector "picker FF2AAA"
read -r sx sy sw sh <<<"$(inspector_bounds "swatches ")"
xdotool mousemove --window "$wid" $((sx + 5 + 9)) $((sy + 7 + 9)) click 1; sleep 0.4
expect_inspector "swatches FF2AAA"
drag_tool "Fader 1D" 30 10
expect_inspector "panel Fader1D"
expect_inspector "swatches FF2AAA"
expect_inspector "row Bar ="

# Every other kind of element, each selected in turn with live mode on, changes nothing.
drag_tool "Fader 2D" 36 16
expect_inspector "row OffZone int ="
drag_tool "Button" 2 2
expect_inspector "panel Button"
drag_tool "API zone" 20 2
expect_inspector "panel API Zone"
sleep 1.5
layout_before=$(awk '$1 == "element"' "$canvas_dump" | cut -d' ' -f1-8)
pushes_before=$(grep -c "received layout" "$device_log" || true)

for element in $(awk '$1 == "element" { print $4 "," $5 }' "$canvas_dump"); do
    IFS=, read -r ex ey <<<"$element"
    xdotool mousemove --window "$wid" "$(cell_x "$ex")" "$(cell_y "$ey")" click 1; sleep 0.4
done
xdotool mousemove --window "$wid" "$(cell_x 30)" "$(cell_y 22)" click 1
sleep 1.5   # several live ticks

[ "$(awk '$1 == "element"' "$canvas_dump" | cut -d' ' -f1-8)" = "$layout_before" ] || fail "selecting the elements changed the layout"
[ "$(grep -c "received layout" "$device_log" || true)" = "$pushes_before" ] || fail "selecting the elements pushed a layout to the device"
import -window "$wid" "$shots/style_after_selections.png" || fail "screenshot failed"

# Keyboards, on an emptied layout: each kind shows its panel and its key picker.
xdotool mousemove --window "$wid" "$(cell_x 30)" "$(cell_y 22)" click 1; sleep 0.3
xdotool key ctrl+a; sleep 0.3; xdotool key Delete; sleep 0.8
drag_tool "Keyboard" 8 17
expect_inspector "panel Keyboard $"
expect_inspector "row Style = CUSTOM"
expect_inspector "key C"

# On the piano picker of the chromatic scale: Ctrl-click adds a key; a double-click selects every key.
expect_inspector "key C selected"
read -r x y w h <<<"$(inspector_bounds "key D ")"
xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h - 8)) keydown ctrl click 1 keyup ctrl; sleep 0.4
expect_inspector "key D selected"
expect_inspector "key C selected"
read -r x y w h <<<"$(inspector_bounds "key E ")"
xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h - 8)) click --repeat 2 --delay 80 1; sleep 0.6
for note in C C# D D# E F F# G G# A A# B; do expect_inspector "key $note selected"; done

# A scale writes its mask: the picker follows it to the degree keys "All" and "Off".
choose_in_list "Style = CUSTOM" 1
expect_inspector "row Style = MAJOR"
expect_inspector "key All selected"
expect_inspector "key Off"
expect_no_inspector "key C "
import -window "$wid" "$shots/style_keyboard_major.png" || fail "screenshot failed"

drag_tool "Keygrid" 30 17
expect_inspector "panel Keygrid"
drag_tool "Drumpad" 8 4
expect_inspector "panel Drumpad"
import -window "$wid" "$shots/style_drumpad.png" || fail "screenshot failed"

# Selecting the drum pad puts the picker on pad I's style, a row on show: its gradient's "End".
# A colour typed into "Hex" goes there, and the pads of that pitch class turn green.
read -r dx dy dw dh <<<"$(awk '$1 == "element" && $2 == "Keyboard" && $3 == 3 { print $4, $5, $6, $7 }' "$canvas_dump")"
[ -n "$dx" ] || fail "no drum pad on the canvas"
read -r px py pw ph <<<"$(awk '$1 == "element" && $2 == "Keyboard" && $3 == 3 { print $10, $11, $12, $13 }' "$canvas_dump")"
green_share() { import -window "$wid" -crop "${pw}x${ph}+${px}+${py}" +repage png:- |
                 convert - -fx "g > 0.7 && r < 0.3 && b < 0.3" -format "%[fx:mean]" info:; }
xdotool mousemove --window "$wid" "$(cell_x 30)" "$(cell_y 22)" click 1; sleep 0.4
xdotool mousemove --window "$wid" "$(cell_x $((dx + 1)))" "$(cell_y $((dy + 1)))" click 1; sleep 0.5
expect_inspector "panel Drumpad"
expect_inspector "key I selected"
expect_inspector "row End = 8100FF selected"
expect_inspector "picker 8100FF"
[ "$(grep -c " selected @ " "$inspector_dump")" = 2 ] || fail "more than the pad and one colour row are marked selected"
awk -v g="$(green_share)" 'BEGIN { exit !(g == 0) }' || fail "the drum pad is green before any colour was typed (green share $(green_share) in ${pw}x${ph}+${px}+${py})"
click_middle_of "picker "
xdotool key ctrl+a; xdotool type --delay 50 "00FF00"; xdotool key Return; sleep 0.8
expect_inspector "row End = 00FF00 selected"
expect_inspector "picker 00FF00"
for _ in $(seq 1 30); do awk -v g="$(green_share)" 'BEGIN { exit !(g > 0.001) }' && break; sleep 0.2; done
awk -v g="$(green_share)" 'BEGIN { exit !(g > 0.001) }' || fail "the pads did not turn green (green share $(green_share))"
import -window "$wid" "$shots/style_drumpad_green.png" || fail "screenshot failed"

close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
echo "PASS"
