#!/usr/bin/env bash
# A project pushed to the simulated Vuro 2 comes back on pull, in the real
# program, driven as a user would:
#   in live mode, each of the eight slots gets its own elements from the palette
#   (each edit reaches the device at once); the project is pushed; one more edit,
#   after the push, goes to the device by live mode alone; what every slot shows
#   is written down (canvas dump, before); live mode is switched off, a new
#   project started (every slot empty, nothing sent), and the project pulled:
#   every slot shows again what it showed before (canvas dump, after).
# Dumps and screenshots land in the screenshot directory.
#   push_pull_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/canvas_helpers.sh"
. "$here/canvas_dump.sh"
. "$here/inspector_helpers.sh"
inspector_device_log="$device_log"
. "$here/device_log.sh"
rm -f "$inspector_device_log"

# Waits until the device has logged the text more often than the given count.
wait_for_more() { wait_for_device_line "$1" $(($2 + 1)); }

# Drops a palette button on a grid point and waits for the canvas to show one
# element more, and for live mode to send the layout; again when the desktop lost the drag.
place() {
    local before pushes_before
    before=$(elements | wc -l)
    pushes_before=$(pushes)
    for _ in 1 2 3; do
        drag_tool "$1" "$2" "$3"
        for _ in $(seq 1 30); do [ "$(elements | wc -l)" -gt "$before" ] && break 2; sleep 0.1; done
    done
    [ "$(elements | wc -l)" -gt "$before" ] || fail "no \"$1\" appeared at grid point ($2, $3)"
    wait_for_more "received layout" "$pushes_before"
}

# What the canvas shows, in an order of its own: each element's record, type,
# geometry and orientation and where its component is drawn; the footswitches.
shown() { { elements | cut -d' ' -f1-7,9-12; awk '$1 == "footswitch" { print $1, $2, $3 }' "$canvas_dump"; } | sort; }

slot_name() { echo "slot$(($1 + 1))"; }

# 1. Every slot its own elements, in live mode.
start_editor_in_live_mode
tools=("Fader 1D" "Keyboard" "Key" "Button" "Fader 2D" "Drumpad" "API zone" "Keygrid")

for s in 0 1 2 3 4 5 6 7; do
    choose_slot "$(slot_name $s)" $s || fail "slot $((s + 1)) was not chosen"
    place "${tools[$s]}" 10 12
    [ $((s % 2)) = 1 ] || place "${tools[$(((s + 4) % 8))]}" 32 12
done

# 2. The project push sends the eight slots.
receiving=$(device_count "receiving LYTC")
pushed=$(device_count "project pushed command")
click_on pushButton
push_clicked=$(date +%s%N)
wait_for_more "project pushed command" "$pushed"
[ "$(device_count "receiving LYTC")" -ge $((receiving + 8)) ] || fail "the project push did not send the eight slots"

# 3. An edit after the push reaches the device in live mode alone.
choose_slot slot2 1 || fail "slot 2 was not chosen"
live_sends=$(device_count "received layout LYTC01")
place "Button" 32 12
wait_for_more "received layout LYTC01" "$live_sends"

# 4. What every slot shows now.
for s in 0 1 2 3 4 5 6 7; do
    choose_slot "$(slot_name $s)" $s || fail "slot $((s + 1)) was not chosen"
    sleep 0.3
    shown >"$shots/push_pull_before_slot$((s + 1)).txt"
    [ "$(elements | wc -l)" -gt 0 ] || fail "slot $((s + 1)) shows no element before the pull"
done
import -window "$wid" "$shots/push_pull_before.png" || fail "screenshot failed"

# 5. Live mode off, then a new project (the unsaved project is given up with "Ok"):
#    every slot is empty, and nothing goes to the device.
click_on liveButton
sleep 0.5
sent=$(device_count "received layout")
click_on newProjectButton
answer_ok "$app_pid" "$wid" || fail "a new project did not ask about the unsaved project"
for s in 0 1 2 3 4 5 6 7; do
    choose_slot "$(slot_name $s)" $s || fail "slot $((s + 1)) was not chosen in the new project"
    for _ in $(seq 1 20); do [ -z "$(elements)" ] && break; sleep 0.1; done
    [ -z "$(elements)" ] || fail "slot $((s + 1)) of the new project is not empty: $(elements)"
done
sleep 1
[ "$(device_count "received layout")" = "$sent" ] || fail "with live mode off, the new project was sent to the device"
import -window "$wid" "$shots/push_pull_new_project.png" || fail "screenshot failed"

# 6. The pull (push and pull wait 8000 ms after a push click) brings every slot back.
while [ $(( ($(date +%s%N) - push_clicked) / 1000000 )) -lt 8300 ]; do sleep 0.2; done
pulls=$(device_count "sent LYT_00")
click_on pullButton
wait_for_more "sent LYT_00" "$pulls"
sleep 2   # the pull's pop-up hides a second after the last layout

for s in 0 1 2 3 4 5 6 7; do
    choose_slot "$(slot_name $s)" $s || fail "slot $((s + 1)) was not chosen after the pull"
    for _ in $(seq 1 30); do shown | cmp -s - "$shots/push_pull_before_slot$((s + 1)).txt" && break; sleep 0.1; done
    shown >"$shots/push_pull_after_slot$((s + 1)).txt"
    cmp -s "$shots/push_pull_before_slot$((s + 1)).txt" "$shots/push_pull_after_slot$((s + 1)).txt" \
        || fail "slot $((s + 1)) shows after the pull
$(cat "$shots/push_pull_after_slot$((s + 1)).txt")
and before it
$(cat "$shots/push_pull_before_slot$((s + 1)).txt")"
done
import -window "$wid" "$shots/push_pull_after.png" || fail "screenshot failed"

# The pulled project is unsaved, so closing asks first; "Ok" quits.
close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"
rm -f "$dump" "$canvas_dump" "$inspector_dump" "$device_log"

echo "push and pull test passed; dumps and screenshots in $shots"
