#!/usr/bin/env bash
# A firmware update in the real editor against the simulated Vuro 2, as a
# musician would run it:
#  - the device-version button opens the firmware pop-up, showing the device's
#    firmware;
#  - its file button opens the "Pick an update file" dialog (the framework's
#    own), where a 4 MiB file of 16384 SysEx messages is picked;
#  - the start button asks to close any DAW ("Ok") and whether to back up the
#    device's layouts first (Escape: no);
#  - the device restarts into update mode and the file streams into it, one
#    message a millisecond, while the progress bar moves;
#  - after the ten-second wait the page says "Vuro 2 updated: Please reboot it".
# The device's log must show one update command and 16384 messages whose
# bytes are the file's (count, size and FNV-1a hash), none malformed.
#   firmware_update_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"

skip_with_desktop_dialogs
use_own_home
. "$here/device_log.sh"
trap 'stop_x_session; rm -rf "$home" "$dump" "$device_log"' EXIT

# The firmware file: 16384 messages of 256 bytes (F0, 254 data bytes, F7), and its hash as the device logs it.
firmware="$home/Documents/update.syx"
hash=$(python3 - "$firmware" <<'PY'
import sys
data = bytearray()
for m in range(16384):
    data.append(0xF0)
    data.extend(((m * 31 + i * 7) & 0x7F) for i in range(1, 255))
    data.append(0xF7)
open(sys.argv[1], "wb").write(data)
h = 0xCBF29CE484222325
for b in data:
    h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
print("%016x" % h)
PY
)
[ "$(stat -c %s "$firmware")" = 4194304 ] || fail "the firmware file is not 4 MiB"

# The editor on the simulated device.
start_x_session
VUROLAB_SIMULATED_DEVICE=1 VUROLAB_SIMULATED_DEVICE_LOG="$device_log" VUROLAB_LAYOUT_DUMP="$dump" "$app" >"$log" 2>&1 &
app_pid=$!
x_pids+=($app_pid)
wid=$(wait_for_window "VuroLab for Vuro 2" 30) || true
[ -n "$wid" ] || fail "no window titled \"VuroLab for Vuro 2\""
xdotool windowactivate --sync "$wid" 2>/dev/null || true

# Connected, identified, and the pull on connection over.
wait_for_device_line "build id query"
wait_for_device_line "sent LYT_00" 1 20
sleep 1

# The page lies under the pop-up's triangle, 10 px from the right edge; its
# file and start buttons share the middle of its 130-pixel row.
read -r _ _ width _ <<<"$(head -n1 "$dump" | awk '{ print $(NF-3), $(NF-2), $(NF-1), $NF }')"
page_x=$(( width - 10 - 115 ))
file_button_y=245
progress_crop="172x40+$(( page_x - 86 ))+225"
status_crop="220x30+$(( page_x - 110 ))+110"

read -r vx vy vw vh <<<"$(bounds_of versionButton)"
[ -n "${vx:-}" ] || fail "no versionButton in the layout dump"
xdotool mousemove --window "$wid" $(( vx + vw / 2 )) $(( vy + vh / 2 )) click 1
sleep 1
import -window "$wid" "$shots/firmware_update_1_opened.png" || fail "screenshot failed"

# The file button opens the framework's file dialog, which starts in the working folder: the full path.
xdotool mousemove --window "$wid" "$page_x" "$file_button_y" click 1
answer_file_dialog "Pick an update file" "$firmware" "$shots/firmware_update_2_dialog.png"
import -window "$wid" "$shots/firmware_update_3_loaded.png" || fail "screenshot failed"

# Start: "Ok" to the DAW question, Escape ("No") to the backup.
xdotool mousemove --window "$wid" "$page_x" "$file_button_y" click 1
question=$(wait_for_dialog "$app_pid" "$wid" 10)
[ -n "$question" ] || fail "the start button asked nothing"
sleep 0.5
import -window "$question" "$shots/firmware_update_4_daw_question.png" || true
eval "$(xdotool getwindowgeometry --shell "$question")"
xdotool mousemove "$((X + 193))" "$((Y + 200))" click 1
sleep 1
backup=$(wait_for_dialog "$app_pid" "$wid" 10)
[ -n "$backup" ] || fail "no backup question"
import -window "$backup" "$shots/firmware_update_5_backup_question.png" || true
xdotool windowactivate --sync "$backup" 2>/dev/null || true
xdotool key Escape

# The device restarts into update mode and the stream begins.
wait_for_device_line "update mode command" 1 10
wait_for_device_line "firmware message 1:" 1 15
wait_for_device_line "firmware message 4000:" 1 30
import -window "$wid" "$shots/firmware_update_6_streaming.png" || fail "screenshot failed"
import -window "$wid" -crop "$progress_crop" +repage "$shots/firmware_update_progress_early.png" || true
wait_for_device_line "firmware message 12000:" 1 60
import -window "$wid" -crop "$progress_crop" +repage "$shots/firmware_update_progress_late.png" || true
[ "$(compare -metric AE "$shots/firmware_update_progress_early.png" "$shots/firmware_update_progress_late.png" null: 2>&1)" != 0 ] \
    || fail "the progress bar did not move"
import -window "$wid" -crop "$status_crop" +repage "$shots/firmware_update_status_streaming.png" || true

# The last 384 messages take under a second: then the finished picture shows
# through the ten-second wait (a picture to look at, judged by nothing here).
wait_for_device_line "firmware message 16000:" 1 60
sleep 3
import -window "$wid" "$shots/firmware_update_7_final_wait.png" || fail "screenshot failed"

# After the wait the page greets the device again: it sums up what it got.
wait_for_device_line "firmware summary: 16384 messages" 1 60
sleep 1
import -window "$wid" "$shots/firmware_update_8_updated.png" || fail "screenshot failed"
import -window "$wid" -crop "$status_crop" +repage "$shots/firmware_update_status_updated.png" || true
[ "$(compare -metric AE "$shots/firmware_update_status_streaming.png" "$shots/firmware_update_status_updated.png" null: 2>&1)" != 0 ] \
    || fail "the status line did not change after the update"

[ "$(grep -c "update mode command" "$device_log")" = 1 ] || fail "not exactly one update command"
grep -q "firmware summary: 16384 messages, 4194304 bytes, FNV-1a $hash, 0 malformed" "$device_log" \
    || fail "the device did not receive the file whole (expected hash $hash)"
grep -q "firmware message 16385" "$device_log" && fail "more messages than the file holds"

close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"

echo "firmware update test passed; screenshots in $shots"
