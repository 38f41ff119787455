# Sourced by the window tests that read the canvas dump (VUROLAB_CANVAS_DUMP), after
# editor_test.sh; expects $canvas_dump, and $wid once the editor runs:
#   elements                 the element lines: "record type x y w h orientation selected px py pw ph"
#   slot                     the selected slot, from 0
#   centre_of NAME           "x y" of the middle of a named component
#   click_at X Y, click_on NAME
#   choose_slot NAME INDEX   clicks a slot button until the canvas shows that slot

elements() { awk '$1 == "element" { $1 = ""; sub (/^ /, ""); print }' "$canvas_dump"; }
slot() { awk '$1 == "slot" { print $2 }' "$canvas_dump"; }

centre_of() { read -r x y w h <<<"$(bounds_of "$1")"; [ -n "$x" ] || fail "no component \"$1\""; echo "$((x + w / 2)) $((y + h / 2))"; }

click_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.4; }
click_on() { click_at $(centre_of "$1"); }

# Clicks a slot button until the canvas shows that slot (index from 0): on a
# busy machine a click can come before the window takes it, and a second click
# on the same slot changes nothing.
choose_slot() {
    for _ in 1 2 3; do
        click_on "$1"
        for _ in $(seq 1 50); do [ "$(slot)" = "$2" ] && return 0; sleep 0.1; done
    done
    return 1
}
