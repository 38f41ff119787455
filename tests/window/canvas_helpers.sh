# Sourced by the window tests that work on the canvas, after editor_test.sh:
#   find_canvas              reads the canvas's bounds (cx cy cw ch), which must be 700 x 455
#   grid_x X, grid_y Y       window pixel of grid point (x, y)
#   cell_x X, cell_y Y       window pixel of the middle of cell (x, y)
#   drag_tool TOOL X Y [SHOT] drags a palette button to a grid point as a hand would;
#                            SHOT: a screenshot just before the drop
#   cell_now X Y             "r g b" of a cell's middle right now

find_canvas() {
    read -r cx cy cw ch <<<"$(bounds_of canvas)"
    [ "$cw $ch" = "700 455" ] || fail "the canvas is $cw x $ch, expected 700 x 455"
}

# Grid geometry of this canvas: cells of 700 / 42 by (455 - 55) / 24 px.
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
