#!/usr/bin/env bash
# Starts the real editor against the simulated Vuro 2 (VUROLAB_SIMULATED_DEVICE=1)
# and follows the conversation in the device's log:
#  - a device of the current data version 5.0.3: greeted, identified, asked for
#    its data version, build id and settings, whose "SET_" the editor refuses;
#  - a device of data version 4.1.0: the canvas says the device needs an update,
#    and once that notice is closed the editor takes its settings record;
# then closes the window and checks that the editor quits cleanly.
#   simulated_device_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/device_log.sh"

# Waits for the editor's information notice (a second window of the program),
# photographs it and closes it with a click, as the notice allows.
close_notice() {
    local notice
    notice=$(wait_for_dialog "$app_pid" "$wid")
    [ -n "$notice" ] || fail "no notice appeared"
    import -window root "$shots/$1" || fail "screenshot failed"
    eval "$(xdotool getwindowgeometry --shell "$notice")"
    xdotool mousemove --window "$notice" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
}

# Runs the editor against a device of the given data version until the
# device has logged every line given (the word NOTICE: until the editor's
# notice has been closed), then closes it.
run_with_device() {
    local version="$1" shot="$2"
    shift 2
    : >"$device_log"

    VUROLAB_SIMULATED_DEVICE=1 VUROLAB_SIMULATED_DEVICE_LOG="$device_log" VUROLAB_SIMULATED_DATA_VERSION="$version" \
        "$app" >"$log" 2>&1 &
    app_pid=$!
    x_pids+=($app_pid)

    wid=$(wait_for_window "VuroLab for Vuro 2" 30) || true
    [ -n "$wid" ] || fail "no window titled \"VuroLab for Vuro 2\""

    for line in "$@"; do
        if [ "$line" = NOTICE ]; then
            close_notice "simulated_device_${version%%.*}_notice.png"
        else
            wait_for_device_line "$line"
        fi
    done

    import -window "$wid" "$shots/$shot" || fail "screenshot failed"

    # The pull on connection leaves the project unsaved, so closing may ask first.
    close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
    grep -q "Leaked objects" "$log" && fail "the editor leaked objects"
    grep -q "unplugged" "$device_log" || fail "the simulated device was not taken down"
}

start_x_session

run_with_device 5.0.3 simulated_device_5.png \
    "plugged in" "hello, answering mode 2" "identity request" "data version query" "build id query" \
    "request for SET_" "editor cancelled SET_"

run_with_device 4.1.0 simulated_device_4.png \
    "hello, answering mode 2" "data version query" NOTICE "request for SET_" "sent SET_"

grep -q "editor cancelled" "$device_log" && fail "a device of data version 4 had its settings refused"

echo "simulated device test passed; screenshots in $shots"
