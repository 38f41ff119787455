# What the window tests read from the inspector's dump (VUROLAB_INSPECTOR_DUMP)
# and how they drive its rows. Sourced after editor_test.sh; expects $wid once the editor runs.

# The files the program writes its inspector and canvas to, and the simulated device's log.
inspector_dump=$(mktemp)
canvas_dump=$(mktemp)
device_log=$(mktemp)
rm -f "$inspector_dump" "$canvas_dump"

fail() { echo "FAIL: $*" >&2; echo "--- inspector:" >&2; cat "$inspector_dump" >&2; echo "--- editor output:" >&2; cat "$log" >&2; exit 1; }

# How many layouts the simulated device has received so far.
pushes() { grep -c "received layout" "$device_log" || true; }

# "x y w h" of the first inspector line that starts with the text.
inspector_bounds() { awk -v p="$1" 'index($0, p) == 1 { n = split($0, f, " "); print f[n-3], f[n-2], f[n-1], f[n]; exit }' "$inspector_dump"; }
inspector_has() { grep -q -- "^$1" "$inspector_dump"; }

# Waits until the inspector shows a line that starts with the text.
expect_inspector() {
    for _ in $(seq 1 50); do inspector_has "$1" && return 0; sleep 0.1; done
    fail "the inspector never showed \"$1\""
}
expect_no_inspector() {
    sleep 0.5
    inspector_has "$1" && fail "the inspector still shows \"$1\"" || true
}

# Clicks an inspector line's component: at its right end (the list's arrow, a colour's swatch) or its middle.
click_right_of() { read -r x y w h <<<"$(inspector_bounds "$1")"; [ -n "$x" ] || fail "no \"$1\" in the inspector"
                   xdotool mousemove --window "$wid" $((x + w - 15)) $((y + h / 2)) click 1; sleep 0.4; }
click_middle_of() { read -r x y w h <<<"$(inspector_bounds "$1")"; [ -n "$x" ] || fail "no \"$1\" in the inspector"
                    xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2)) click 1; sleep 0.4; }

# Picks the entry N places below a list row's choice (negative: above) in its pop-up menu;
# the row is the first whose line starts with "row <first argument> =" (or "row <first
# argument>" when that holds the "=" and the value already).
choose_in_list() {
    case "$1" in
        *=*) click_right_of "row $1" ;;
        *)   click_right_of "row $1 =" ;;
    esac
    sleep 0.3
    local key=Down n=$2
    [ "$n" -ge 0 ] || { key=Up; n=$((-n)); }
    for _ in $(seq 1 "$n"); do xdotool key "$key"; sleep 0.15; done
    xdotool key Return; sleep 0.7
}


# Starts the editor against the simulated device with the inspector and canvas dumps,
# waits for the device's greeting and switches live mode on. Expects $device_log and
# $canvas_dump too, and the canvas helpers; sets $wid (found again: the window may be
# built anew once the device is there), $app_pid and the canvas's place.
start_editor_in_live_mode() {
    export VUROLAB_SIMULATED_DEVICE=1 VUROLAB_SIMULATED_DEVICE_LOG="$device_log"
    export VUROLAB_INSPECTOR_DUMP="$inspector_dump" VUROLAB_CANVAS_DUMP="$canvas_dump"
    start_editor
    for _ in $(seq 1 50); do [ -n "$(bounds_of canvas)" ] && [ -s "$inspector_dump" ] && break; sleep 0.1; done
    find_canvas

    for _ in $(seq 1 100); do grep -q "sent LYT_00" "$device_log" && break; sleep 0.1; done
    sleep 1
    wid=$(wait_for_window "VuroLab for Vuro 2" 10) || true
    local lx ly lw lh
    read -r lx ly lw lh <<<"$(bounds_of liveButton)"
    [ -n "$lx" ] || fail "no live button"
    xdotool mousemove --window "$wid" $((lx + lw / 2)) $((ly + lh / 2)) click 1; sleep 0.5
}
