#!/usr/bin/env bash
# Starts the editor in a real X window and checks, as a user would see it:
#  - the title, the 1200 x 900 start size and every panel's place (read from the
#    layout the program writes when VUROLAB_LAYOUT_DUMP is set), with screenshots;
#  - that every palette icon shows, and that hovering a palette button shows its
#    help in the side panel and leaving clears it (the help as the layout states it);
#  - the 1000 x 600 minimum size and the layout at that size;
#  - at both sizes, every button of the top bar, the layout selector and the
#    tool bar lies whole inside its bar and overlaps no other; at the minimum
#    size pull and push each take the mouse themselves (each shows its own help);
#  - that the window closes from the window manager at once (no unsaved changes).
#   main_window_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"

# Waits until the program has laid itself out at the given size.
wait_for_layout() {
    for _ in $(seq 1 50); do
        [ "$(bounds_of mainComponent)" = "0 0 $1 $2" ] && return 0
        sleep 0.1
    done
    fail "the layout was not written for $1x$2 (got: $(bounds_of mainComponent))"
}

# Asks the window manager for a new client size and checks that the window took it.
resize_to() {
    xdotool windowsize "$wid" "$1" "$2"
    sleep 1
    size=$(window_size "$wid")
    [ "$size" = "$1x$2" ] || fail "window did not resize to $1x$2 (got $size)"
}

# Checks each "name x y w h" line of a table against the layout.
check_layout() {
    while read -r name x y w h; do
        [ -n "$name" ] || continue
        got=$(bounds_of "$name")
        [ "$got" = "$x $y $w $h" ] || fail "$name at ($got), expected ($x $y $w $h) in the $1 layout"
    done
}

# The named buttons of each bar lie inside it and overlap no other button.
check_bars() {
    local size="$1" bar names name other x y w h bx by bw bh ox oy ow oh
    while read -r bar names; do
        read -r bx by bw bh <<<"$(bounds_of "$bar")"
        [ -n "$bx" ] || fail "no $bar at $size"
        local placed=()
        for name in $names; do
            read -r x y w h <<<"$(bounds_of "$name")"
            [ -n "$x" ] || fail "no $name in the $bar at $size"
            { [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && [ "$x" -ge "$bx" ] && [ "$y" -ge "$by" ] \
              && [ $((x + w)) -le $((bx + bw)) ] && [ $((y + h)) -le $((by + bh)) ]; } \
                || fail "$name ($x $y $w $h) is not inside the $bar ($bx $by $bw $bh) at $size"
            for other in "${placed[@]:-}"; do
                [ -n "$other" ] || continue
                read -r ox oy ow oh <<<"$(bounds_of "$other")"
                if [ "$x" -lt $((ox + ow)) ] && [ "$ox" -lt $((x + w)) ] && [ "$y" -lt $((oy + oh)) ] && [ "$oy" -lt $((y + h)) ]; then
                    fail "$name ($x $y $w $h) overlaps $other ($ox $oy $ow $oh) at $size"
                fi
            done
            placed+=("$name")
        done
    done <<'BARS'
topBar openButton newProjectButton saveProjButton saveAsProjButton liveButton versionButton connectionIndicator
layoutSelector slot1 slot2 slot3 slot4 slot5 slot6 slot7 slot8
toolBar exportLayoutButton importLayoutButton copyButton undoButton redoButton deleteButton rotateCounterClockwiseButton rotateClockwiseButton pullButton pushButton
BARS
}

# Number of colours in a region of a screenshot: 1 for an empty area.
colours_in() { convert "$1" -crop "$4x$5+$2+$3" +repage -format %k info:; }

# The help text the side panel shows, as the layout dump states it ("none" for no help).
shown_help() { awk '$1 == "state" && $2 == "sidePanel" { sub(/^state sidePanel /, ""); print }' "$dump"; }

# Waits, laying the window out again and again, until the side panel shows the
# help given; returns 1 when it never does.
shows_help() { [ "$(shown_help)" = "$1" ]; }
wait_for_help() { relayout_until 5 shows_help "$1"; }

start_editor

size=$(window_size "$wid")
[ "$size" = "1200x900" ] || fail "window opened at $size, expected 1200x900"
wait_for_layout 1200 900

check_layout "1200x900" <<'EOF'
topBar          0   0   1200 60
editorPage      0   60  1200 840
bottomPanel     0   850 1200 50
palette         10  110 230  444
sidePanel       10  574 230  276
inspector       960 110 230  740
layoutSelector  250 110 700  45
toolBar         250 155 700  58
centerPanel     250 213 700  637
canvas          250 213 700  455
exportLayoutButton           250 162 43 43
importLayoutButton           303 162 43 43
copyButton                   356 162 43 43
undoButton                   409 162 43 43
redoButton                   462 162 43 43
deleteButton                 515 162 43 43
rotateCounterClockwiseButton 568 162 43 43
rotateClockwiseButton        621 162 43 43
pullButton                   794 162 68 43
pushButton                   872 162 68 43
EOF
check_bars 1200x900

# The pointer starts wherever the display put it (over the canvas, whose own
# help would show): park it on an empty part of the page first.
xdotool mousemove --window "$wid" 600 85
sleep 0.5

shot="$shots/main_window_1200x900.png"
import -window "$wid" "$shot" || fail "screenshot failed"

# Every palette button shows its icon: the square above its name is not blank.
for tool in "Key" "Keygrid" "Keyboard" "Drumpad" "Fader 1D" "Fader 2D" "Button" "LivePad" "API zone"; do
    read -r x y w h <<<"$(bounds_of "$tool")"
    [ -n "$x" ] || fail "no palette button \"$tool\""
    [ "$(colours_in "$shot" $((x + w / 2 - 20)) $((y + h / 2 - 20)) 40 40)" -gt 2 ] || fail "the \"$tool\" button shows no icon"
done

# Hover help: the side panel shows no help with the mouse on the empty page, a
# palette button's help while the mouse is over it, and none again once it left.
wait_for_help none || fail "the side panel shows \"$(shown_help)\" before any hover"

read -r x y w h <<<"$(bounds_of "Fader 1D")"
xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2))
wait_for_help "One dimensional fader sending Control Change values, enable pressure to add a second control dimension" \
    || fail "hovering \"Fader 1D\" does not show its help (the side panel shows \"$(shown_help)\")"
import -window "$wid" "$shots/main_window_hover_help.png" || fail "screenshot failed"

read -r x y w h <<<"$(bounds_of inspector)"
xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2))
wait_for_help none || fail "the help stayed after the mouse left (the side panel shows \"$(shown_help)\")"
import -window "$wid" "$shots/main_window_after_hover.png" || fail "screenshot failed"

# The window manager must not make it (with its frame) smaller than 1000 x 600.
# Judged only once the editor has laid itself out anew, at whatever size it
# took (a request let go by is made again).
before=$(bounds_of mainComponent)
laid_out_anew() { [ "$(bounds_of mainComponent)" != "$before" ]; }
resize_until 640 400 laid_out_anew || fail "asked for 640x400, the window kept its size (the layout stays at $before)"
size=$(frame_size "$wid")
w=${size%x*}; h=${size#*x}
{ [ "$w" -ge 1000 ] && [ "$h" -ge 600 ]; } || fail "window shrank to $size, below the 1000x600 minimum"

resize_to 1000 600
wait_for_layout 1000 600

check_layout "1000x600" <<'EOF'
topBar          0   0   1000 60
editorPage      0   60  1000 540
bottomPanel     0   550 1000 50
palette         10  110 230  264
sidePanel       10  394 230  156
inspector       760 110 230  440
layoutSelector  250 110 500  45
toolBar         250 155 500  58
centerPanel     250 213 500  337
canvas          253 213 493  337
EOF
check_bars 1000x600

xdotool mousemove --window "$wid" 600 85
sleep 0.5
import -window "$wid" "$shots/main_window_1000x600.png" || fail "screenshot failed"

# Pull and push each take the mouse at their middle: each shows its own help.
read -r sx sy sw sh <<<"$(bounds_of sidePanel)"
while read -r button help; do
    read -r x y w h <<<"$(bounds_of "$button")"
    xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2))
    wait_for_help "$help" || fail "hovering $button at 1000x600 does not show its help (the side panel shows \"$(shown_help)\")"
    import -window "$wid" -crop "$((sw - 20))x$((sh - 55))+$((sx + 10))+$((sy + 45))" +repage "$shots/main_window_1000x600_$button.png" \
        || fail "screenshot failed"
done <<'HELP'
pullButton Retrieve project from the Vuro
pushButton Send project to the Vuro memory
HELP
xdotool mousemove --window "$wid" 600 85

# And it stays resizable.
resize_to 1300 700

# Nothing is unsaved, so the close button quits without a question.
close_and_wait_for_exit "$wid" "$app_pid" || fail "$close_error"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"
rm -f "$dump"

echo "window test passed; screenshots in $shots"
