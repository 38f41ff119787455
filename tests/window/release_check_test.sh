#!/usr/bin/env bash
# Starts the real editor against a local release server and the simulated
# Vuro 2, and checks what the user sees of the release checks:
#  - an editor release newer than the editor's own version shows the download
#    button in the bottom panel; an equal or older one leaves it hidden;
#  - a firmware release newer than the device's firmware makes the device-
#    version button pulse (seen as changing pixels); an up-to-date device's
#    button holds still;
#  - servers that never answer do not keep the editor from closing at once.
#   release_check_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/device_log.sh"

server_out=$(mktemp)

# Starts the release server with the given editor and firmware tags; sets server and server_pid.
start_server() {
    python3 "$here/../updates/release_server.py" --lifetime 100 --editor-tag "$1" --firmware-tag "$2" >"$server_out" &
    server_pid=$!
    x_pids+=($server_pid)
    for _ in $(seq 1 100); do
        [ -s "$server_out" ] && break
        sleep 0.1
    done
    server="http://127.0.0.1:$(head -n1 "$server_out")"
    [ -s "$server_out" ] || fail "the release server did not start"
}

stop_server() { kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }

# Runs the editor against the simulated device with the firmware version given
# and the two release addresses; sets app_pid and wid once the device is greeted.
run_editor() {
    local firmware="$1" editor_server="$2" firmware_server="$3"
    : >"$device_log"
    : >"$dump"
    VUROLAB_SIMULATED_DEVICE=1 VUROLAB_SIMULATED_DEVICE_LOG="$device_log" VUROLAB_SIMULATED_FIRMWARE_VERSION="$firmware" \
    VUROLAB_EDITOR_RELEASE_SERVER="$editor_server" VUROLAB_FIRMWARE_RELEASE_SERVER="$firmware_server" \
    VUROLAB_LAYOUT_DUMP="$dump" "$app" >"$log" 2>&1 &
    app_pid=$!
    x_pids+=($app_pid)

    main_window
    wait_for_device_line "identity request"
    wait_for_device_line "data version query"

    # On a busy machine the search can catch a window the program makes anew
    # while it starts: once the device is greeted, take the one that shows.
    sleep 1
    main_window
}

# Sets wid to the editor's visible main window; a search that meets a window
# going away at that moment is tried again.
main_window() {
    wid=""
    for _ in 1 2 3 4 5; do
        wid=$(wait_for_window "VuroLab for Vuro 2" 30 2>/dev/null) || true
        [ -n "$wid" ] && xwininfo -id "$wid" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    fail "no window titled \"VuroLab for Vuro 2\""
}

# Lays the window out anew (the layout dump is written on each layout) once the
# answers have had time to arrive, and says whether the download button shows.
download_button_shown() {
    sleep 2
    xdotool windowsize "$wid" 1210 900
    for _ in $(seq 1 50); do
        [ "$(bounds_of mainComponent)" = "0 0 1210 900" ] && break
        sleep 0.1
    done
    [ "$(bounds_of mainComponent)" = "0 0 1210 900" ] || fail "the layout was not written after the resize"
    [ -n "$(bounds_of downloadUpdateButton)" ]
}

# Number of different pictures of the version button in five screenshots 0.3 s apart.
version_button_pictures() {
    local x y w h i
    read -r x y w h <<<"$(bounds_of versionButton)"
    [ -n "$w" ] || fail "the version button is not in the layout"
    for i in 1 2 3 4 5; do
        import -window "$wid" "$shots/release_check_$1_$i.png" || fail "screenshot failed"
        convert "$shots/release_check_$1_$i.png" -crop "${w}x${h}+${x}+${y}" +repage -format '%#\n' info:
        sleep 0.3
    done | sort -u | wc -l
}

close_editor() {
    close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
    grep -q "Leaked objects" "$log" && fail "the editor leaked objects"
    grep -q "killing thread by force" "$log" && fail "a release check had to be killed"
    return 0
}

start_x_session

# A newer editor release, and firmware 1.6.0 for a device of 1.5.0.
start_server V.1.7.0-abcdefgh V.1.6.0-abcdefgh
run_editor 1.5.0 "$server/ed" "$server/fw"
download_button_shown || fail "a newer editor release did not show the download button"
[ "$(version_button_pictures newer)" -gt 1 ] || fail "the version button does not pulse for a newer firmware"
close_editor
stop_server

# The same editor version (another commit), and a device as new as the release.
start_server V.1.6.1-12345678 V.1.6.0-abcdefgh
run_editor 1.6.0 "$server/ed" "$server/fw"
download_button_shown && fail "an equal editor release showed the download button"
[ "$(version_button_pictures same)" -eq 1 ] || fail "the version button pulses for an up-to-date device"
close_editor
stop_server

# An older editor release, and a device newer than the firmware release.
start_server V.1.6.0-abcdefgh V.1.6.0-abcdefgh
run_editor 1.7.0 "$server/ed" "$server/fw"
download_button_shown && fail "an older editor release showed the download button"
[ "$(version_button_pictures older)" -eq 1 ] || fail "the version button pulses for a device newer than the release"
close_editor

# Both servers hang: the editor still closes at once, ending both checks.
run_editor 1.5.0 "$server/hang" "$server/hang"
sleep 1
close_editor
stop_server

echo "release check test passed; screenshots in $shots"
