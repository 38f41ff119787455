#!/usr/bin/env bash
# Builds a layout by hand in the real editor, as a user would, and checks the
# result on screen:
#  - dragging "Fader 1D" from the palette onto grid point (10, 10) of the empty
#    canvas shows the drop preview and creates the fader where its placement
#    puts it: two columns (the point's and the one left of it) and eleven rows
#    centred on the point, cells (9, 5) to (10, 15); it is selected (white
#    border) and lit in its style (bar colour 0x8100FF up to its initial level,
#    black above);
#  - 47 buttons dropped beside it fill the layout's 48 grid elements; a 49th
#    shows the limit notice and adds nothing.
#   canvas_drop_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"

# "r g b" of one pixel of a screenshot.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }

# True when a pixel is within 6 of the colour on every channel.
near() {
    read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    local want_r=$4 want_g=$5 want_b=$6
    [ $(( (r - want_r) * (r - want_r) <= 36 && (g - want_g) * (g - want_g) <= 36 && (b - want_b) * (b - want_b) <= 36 )) = 1 ]
}

# True when a cell's middle shows only the canvas's small grey mark (anti-aliased).
empty_cell() {
    read -r r g b <<<"$(pixel "$1" "$(cell_x "$2")" "$(cell_y "$3")")"
    [ "$r" -ge 55 ] && [ "$r" -le 100 ] && [ $(( (r - g) * (r - g) <= 9 && (r - b) * (r - b) <= 9 )) = 1 ]
}

start_editor

read -r cx cy cw ch <<<"$(bounds_of canvas)"
[ "$cw $ch" = "700 455" ] || fail "the canvas is $cw x $ch, expected 700 x 455"

# Grid geometry of this canvas: cells of 700 / 42 by (455 - 55) / 24 px.
# Window pixel of grid point (x, y), and the middle of cell (x, y).
grid_x() { echo $(( cx + ($1 * 700 + 21) / 42 )); }
grid_y() { echo $(( cy + ((24 - $1) * 400 + 12) / 24 )); }
cell_x() { echo $(( cx + ($1 * 700 + 350) / 42 )); }
cell_y() { echo $(( cy + ((23 - $1) * 400 + 200) / 24 )); }

# Drags a palette button to a grid point in small steps, as a hand would.
drag_tool() {
    local tool="$1" tx ty bx by bw bh
    tx=$(grid_x "$2"); ty=$(grid_y "$3")
    read -r bx by bw bh <<<"$(bounds_of "$tool")"
    [ -n "$bx" ] || fail "no palette button \"$tool\""
    local sx=$((bx + bw / 2)) sy=$((by + bh / 2))
    xdotool mousemove --window "$wid" $sx $sy mousedown 1
    sleep 0.1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$wid" $(( sx + (tx - sx) * step / 6 )) $(( sy + (ty - sy) * step / 6 ))
        sleep 0.05
    done
    xdotool mousemove --window "$wid" "$tx" "$ty"
    sleep 0.2
    [ -z "${4:-}" ] || { import -window "$wid" "$4" || fail "screenshot failed"; }
    xdotool mouseup 1
    sleep 0.3
}

# The colour of one cell's middle right now.
cell_now() { import -window "$wid" -crop "1x1+$(cell_x "$1")+$(cell_y "$2")" +repage -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" info:; }

# Drops a button on a grid point; a drag the desktop lost under load is made again.
drop_button() {
    for _ in 1 2 3; do
        drag_tool "Button" "$1" "$2"
        [ "$(cell_now "$1" "$2")" = "169 0 0" ] && return 0
    done
    fail "no button appeared at grid point ($1, $2) after three drags"
}

# 1. "Fader 1D" onto grid point (10, 10); a picture of the preview just before the drop.
drag_tool "Fader 1D" 10 10 "$shots/canvas_drop_preview.png"
xdotool mousemove --window "$wid" 600 85
sleep 0.5
shot="$shots/canvas_fader_dropped.png"
import -window "$wid" "$shot" || fail "screenshot failed"

# The preview outline (light grey at a fifth) covered the cells the fader then took.
read -r r g b <<<"$(pixel "$shots/canvas_drop_preview.png" $(( $(cell_x 9) - 6 )) $(( $(cell_y 10) - 6 )))"
[ "$r" -gt 60 ] || fail "no drop preview over cell (9, 10) (got $r $g $b)"

# Bar-coloured cells from row 5 to row 8 in both columns, black at the top row 15.
for x in 9 10; do
    for y in 5 6 7 8; do
        near "$shot" "$(cell_x $x)" "$(cell_y $y)" 129 0 255 || fail "cell ($x, $y) is not bar-coloured: $(pixel "$shot" "$(cell_x $x)" "$(cell_y $y)")"
    done
    near "$shot" "$(cell_x $x)" "$(cell_y 15)" 0 0 0 || fail "cell ($x, 15) is not dark: $(pixel "$shot" "$(cell_x $x)" "$(cell_y 15)")"
done

# Nothing around it: the cells beside, below and above show only the canvas's grey mark.
for cell in "8 5" "11 5" "9 4" "10 16" "8 15" "11 15"; do
    read -r x y <<<"$cell"
    empty_cell "$shot" $x $y || fail "cell ($x, $y) is not empty: $(pixel "$shot" "$(cell_x $x)" "$(cell_y $y)")"
done

# Selected: its border, one pixel inside its top edge, is white.
top=$(grid_y 16)
read -r r g b <<<"$(pixel "$shot" "$(grid_x 10)" $((top + 1)))"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] || fail "the new fader's border is not white: $r $g $b"

# 2. 47 buttons of 3 x 3 cells beside the fader: 48 grid elements in all.
placed=0
for y in 1 4 7 10 13 16 19 22; do
    for x in 1 4 7 13 16 19 22 25 28 31 34 37; do
        [ $placed -lt 47 ] || break 2
        drop_button $x $y
        placed=$((placed + 1))
    done
done

xdotool mousemove --window "$wid" 600 85
sleep 0.5
import -window "$wid" "$shots/canvas_48_elements.png" || fail "screenshot failed"
near "$shots/canvas_48_elements.png" "$(cell_x 34)" "$(cell_y 10)" 169 0 0 || fail "the 47th button (at grid point (34, 10)) is missing"
empty_cell "$shots/canvas_48_elements.png" 40 22 || fail "cell (40, 22) is not free before the 49th drop"

# 3. The 49th: the notice comes up over the editor; nothing is added.
windows_before=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)
drag_tool "Button" 40 22 &
drag_pid=$!

notice=""
for _ in $(seq 1 50); do
    notice=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -v "^$wid\$" | head -n1 || true)
    [ -n "$notice" ] && break
    sleep 0.1
done
[ -n "$notice" ] || fail "no limit notice appeared (windows before: $windows_before)"
sleep 0.5
import -window root "$shots/canvas_limit_notice.png" || fail "screenshot failed"

# The notice is 500 px wide; a click anywhere on it closes it.
eval "$(xdotool getwindowgeometry --shell "$notice")"
[ "$WIDTH" = 500 ] || fail "the notice is $WIDTH px wide, expected 500"
xdotool mousemove "$((X + 250))" "$((Y + 100))" click 1
wait "$drag_pid" || true
sleep 0.5
xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qv "^$wid\$" && fail "the notice did not close"

xdotool mousemove --window "$wid" 600 85
sleep 0.5
import -window "$wid" "$shots/canvas_after_refusal.png" || fail "screenshot failed"
empty_cell "$shots/canvas_after_refusal.png" 40 22 || fail "the 49th element was added"

wmctrl -i -c "$(printf "0x%x" "$wid")" || true
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"
rm -f "$dump"

echo "canvas drop test passed; screenshots in $shots"
