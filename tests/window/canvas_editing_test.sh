#!/usr/bin/env bash
# Edits a layout in the real program, as a user would, against the simulated
# Vuro 2, and holds the screen against the layout tree after every step:
#   place a keyboard and two faders from the palette, delete the fader just
#   dropped with the keyboard and undo that, lasso both faders, copy,
#   paste, undo, redo, rotate the keyboard, delete a fader, switch to slot 2
#   and back to slot 1; push and pull are offered once the device is connected,
#   which pulls its project; a push sends every slot and locks push and pull for
#   8000 ms.
# The program writes its layout tree and what the canvas shows (VUROLAB_CANVAS_DUMP)
# and where its panels are (VUROLAB_LAYOUT_DUMP); screenshots land beside the others.
#   canvas_editing_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/canvas_dump.sh"

canvas_dump=$(mktemp)
. "$here/device_log.sh"   # the device's log and the waits on it; fail is its own, below
rm -f "$canvas_dump"

fail() { echo "FAIL: $*" >&2; echo "--- canvas:" >&2; cat "$canvas_dump" >&2; echo "--- editor output:" >&2; cat "$log" >&2; exit 1; }

# Waits until the canvas shows the expected tree: lines of "record type x y w h orientation selected".
expect_tree() {
    local step="$1" expected="$2" got
    for _ in $(seq 1 50); do
        got=$(elements | cut -d' ' -f1-8)
        [ "$got" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "after \"$step\" the layout tree holds
$got
expected
$expected"
}

# Colour of one pixel of a screenshot as "r g b", 0-255.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }

# Number of colours in a region of a screenshot.
colours_in() { convert "$1" -crop "$4x$5+$2+$3" +repage -format %k info:; }

# Mean "r g b" of a region, 0-255.
mean_of() { convert "$1" -crop "$4x$5+$2+$3" +repage -scale 1x1\! -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" info:; }

# The screenshot agrees with the tree: every element's component covers the
# pixels of its tree geometry, its cells are lit, and a selected one has the
# white outline, an unselected one the dark grey one.
check_screen() {
    local step="$1" shot="$shots/canvas_$1.png"
    import -window "$wid" "$shot" || fail "screenshot failed"
    read -r cx cy cw ch <<<"$(bounds_of canvas)"
    local grid_h=$((ch - 55))

    while read -r record type x y w h orientation selected px py pw ph; do
        [ -n "$record" ] || continue
        [ "$px" != "-" ] || fail "$step: the $record at $x,$y has no component"
        # Pixels of the tree's geometry (the sequencer aside, every element shows its own area).
        local ex ey ew eh
        ex=$((cx + x * cw / 42)); ew=$((cx + (x + w) * cw / 42 - ex))
        ey=$((cy + (24 - y - h) * grid_h / 24)); eh=$((cy + (24 - y) * grid_h / 24 - ey))
        for pair in "$px $ex" "$py $ey" "$pw $ew" "$ph $eh"; do
            set -- $pair
            [ $(( $1 - $2 )) -le 1 ] && [ $(( $2 - $1 )) -le 1 ] \
                || fail "$step: the $record at $x,$y,$w,$h is drawn at $px,$py,$pw,$ph, expected about $ex,$ey,$ew,$eh"
        done
        [ "$(colours_in "$shot" $((px + 4)) $((py + 4)) $((pw - 8)) $((ph - 8)))" -gt 3 ] \
            || fail "$step: the $record at $x,$y shows no lit cells"
        read -r r g b <<<"$(pixel "$shot" $((px + 1)) $((py + ph / 2)))"
        if [ "$selected" = 1 ]; then
            [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || fail "$step: the selected $record at $x,$y has no white outline ($r $g $b)"
        else
            [ "$r" -lt 120 ] || fail "$step: the $record at $x,$y looks selected ($r $g $b)"
        fi
    done <<<"$(elements)"
}

# Darkest and brightest channel value (0-255) in a region of a screenshot.
range_of() { convert "$1" -crop "$4x$5+$2+$3" +repage -separate -append -format "%[fx:int(255*minima)] %[fx:int(255*maxima)]" info:; }

# A region of the canvas, in cells, where nothing is drawn but the background
# (0x24) and its grey dots (0x55): no black, white or coloured cell, no outline.
expect_empty_cells() {
    local step="$1" x="$2" y="$3" w="$4" h="$5" shot="$shots/canvas_$1.png"
    read -r cx cy cw ch <<<"$(bounds_of canvas)"
    local grid_h=$((ch - 55))
    local px=$((cx + x * cw / 42 + 3)) py=$((cy + (24 - y - h) * grid_h / 24 + 3))
    local pw=$((w * cw / 42 - 6)) ph=$((h * grid_h / 24 - 6))
    read -r darkest brightest <<<"$(range_of "$shot" $px $py $pw $ph)"
    [ "$darkest" -ge 30 ] && [ "$brightest" -le 95 ] || fail "$step: cells $x,$y,$w,$h are not empty (channels $darkest to $brightest)"
}

# The pixel of a grid point of the canvas, in window coordinates.
cell_x() { read -r cx cy cw ch <<<"$(bounds_of canvas)"; echo $((cx + $1 * cw / 42)); }
cell_y() { read -r cx cy cw ch <<<"$(bounds_of canvas)"; echo $((cy + (24 - $1) * (ch - 55) / 24)); }

# A drag in small steps, as a hand would move.
drag() {
    xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.2
    xdotool mousedown 1
    for i in $(seq 1 10); do
        xdotool mousemove --window "$wid" $(( $1 + ($3 - $1) * i / 10 )) $(( $2 + ($4 - $2) * i / 10 ))
        sleep 0.05
    done
    sleep 0.2; xdotool mouseup 1; sleep 0.5
}

# Drops a palette tool onto a grid point of the canvas.
drop_tool() { read -r fx fy <<<"$(centre_of "$1")"; drag "$fx" "$fy" "$(cell_x "$2")" "$(cell_y "$3")"; }

key() { xdotool key "$@"; sleep 0.7; }   # longer than the 500 ms undo grouping

export VUROLAB_SIMULATED_DEVICE=1 VUROLAB_SIMULATED_DEVICE_LOG="$device_log" VUROLAB_CANVAS_DUMP="$canvas_dump"
start_editor

for _ in $(seq 1 50); do [ -s "$canvas_dump" ] && [ -n "$(bounds_of canvas)" ] && break; sleep 0.1; done
[ "$(slot)" = 0 ] || fail "the editor did not start on slot 1"

# Connecting pulls the device's project at once, slot 8 first and slot 1 last; then
# push and pull are offered (pink).
wait_for_device_line "sent LYT_00"
sleep 1
import -window "$wid" "$shots/canvas_connected.png" || fail "screenshot failed"
for button in pushButton pullButton; do
    read -r x y w h <<<"$(bounds_of $button)"
    read -r r g b <<<"$(mean_of "$shots/canvas_connected.png" "$x" "$y" "$w" "$h")"
    [ $((r - g)) -gt 12 ] && [ $((b - g)) -gt 12 ] || fail "$button is not offered with the device connected (mean $r $g $b)"
done

# A piano from the palette around cell (8, 12): 12 x 10 centred on it.
drop_tool "Keyboard" 8 12
expect_tree "keyboard" "Keyboard 0 2 7 12 10 3 1"

# Two faders, each 2 x 11 around their drop cells.
drop_tool "Fader 1D" 22 7
drop_tool "Fader 1D" 34 7
two_faders="Keyboard 0 2 7 12 10 3 0
GridElement 20 21 2 2 11 3 0
GridElement 20 33 2 2 11 3 1"
expect_tree "two faders" "$two_faders"

# The drop gave the canvas the keys, with no click on it: Delete takes the new
# fader away, Ctrl+Z brings it back, selected.
sleep 0.7   # the drop's own undo step closes first
key Delete
expect_tree "delete after the drop" "Keyboard 0 2 7 12 10 3 0
GridElement 20 21 2 2 11 3 0"
key ctrl+z
expect_tree "undo after the drop" "$two_faders"
check_screen "placed"

# A lasso from empty cells over both faders, and only them.
drag "$(cell_x 19)" "$(cell_y 23)" "$(cell_x 38)" "$(cell_y 0)"
expect_tree "lasso" "Keyboard 0 2 7 12 10 3 0
GridElement 20 21 2 2 11 3 1
GridElement 20 33 2 2 11 3 1"
check_screen "lasso"

# Copy and paste: each copy one width to the right of its original, the last one selected.
key ctrl+c
key ctrl+v
pasted="Keyboard 0 2 7 12 10 3 0
GridElement 20 21 2 2 11 3 0
GridElement 20 33 2 2 11 3 0
GridElement 20 23 2 2 11 3 0
GridElement 20 35 2 2 11 3 1"
expect_tree "paste" "$pasted"
check_screen "paste"

# Undo takes both copies away in one step; redo brings them back.
key ctrl+z
expect_tree "undo" "Keyboard 0 2 7 12 10 3 0
GridElement 20 21 2 2 11 3 0
GridElement 20 33 2 2 11 3 0"
check_screen "undo"
expect_empty_cells "undo" 23 2 2 11
expect_empty_cells "undo" 35 2 2 11

key ctrl+shift+z
expect_tree "redo" "$pasted"
check_screen "redo"

# A click on a key selects the keyboard; the tool bar turns it a quarter clockwise about its centre.
click_at "$(( $(cell_x 3) + 5 ))" "$(( $(cell_y 8) - 5 ))"
click_on rotateClockwiseButton
expect_tree "rotate" "Keyboard 0 3 6 10 12 0 1
GridElement 20 21 2 2 11 3 0
GridElement 20 33 2 2 11 3 0
GridElement 20 23 2 2 11 3 0
GridElement 20 35 2 2 11 3 0"
check_screen "rotate"

# Select the first copy and delete it with the Delete key.
click_at "$(( $(cell_x 23) + 10 ))" "$(cell_y 6)"
key Delete
expect_tree "delete" "Keyboard 0 3 6 10 12 0 0
GridElement 20 21 2 2 11 3 0
GridElement 20 33 2 2 11 3 0
GridElement 20 35 2 2 11 3 0"
check_screen "delete"
expect_empty_cells "delete" 23 2 2 11

# Slot 2 holds an empty layout; back on slot 1 everything is as it was, the last element selected.
choose_slot slot2 1 || fail "slot 2 was not chosen"
expect_tree "slot 2" ""
import -window "$wid" "$shots/canvas_slot2.png" || fail "screenshot failed"
expect_empty_cells "slot2" 0 0 42 24

choose_slot slot1 0 || fail "slot 1 was not chosen again"
expect_tree "back on slot 1" "Keyboard 0 3 6 10 12 0 0
GridElement 20 21 2 2 11 3 0
GridElement 20 33 2 2 11 3 0
GridElement 20 35 2 2 11 3 1"
check_screen "slot1"

# A push sends every slot and then the project-pushed command; for 8000 ms after the
# click, push and pull clicks are ignored; then push works again.
pulls=$(device_count "request for LYT_")
click_on pushButton
push_clicked=$(date +%s%N)
wait_for_device_line "project pushed command"
[ "$(device_count "receiving LYTC")" = 8 ] || fail "a project push did not send the eight slots"
click_on pushButton
click_on pullButton
sleep 2
[ "$(device_count "project pushed command")" = 1 ] || fail "a push click inside the lock was not ignored"
[ "$(device_count "request for LYT_")" = "$pulls" ] || fail "a pull click inside the lock was not ignored"
import -window "$wid" "$shots/canvas_push_locked.png" || fail "screenshot failed"

while [ $(( ($(date +%s%N) - push_clicked) / 1000000 )) -lt 8300 ]; do sleep 0.2; done
click_on pushButton
wait_for_device_line "project pushed command" 2
[ "$(device_count "receiving LYTC")" = 16 ] || fail "the second push did not send the eight slots"

# The layout changed, so closing asks first; "Ok" quits.
close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
[ "$close_asked" = 1 ] || fail "closing with unsaved changes did not ask"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"
rm -f "$dump" "$canvas_dump" "$device_log"

echo "canvas editing test passed; screenshots in $shots"
