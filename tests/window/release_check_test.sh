#!/usr/bin/env bash
# Starts the real editor against a local release server and the simulated
# Vuro 2, and checks what the user sees of the release checks, each judged once
# the layout dump says the editor has taken the check's end (the bottom panel's
# state for the editor's release, the firmware page's for the firmware's):
#  - an editor release newer than the editor's own version shows the download
#    button in the bottom panel; an equal or older one leaves it hidden;
#  - a firmware release newer than the device's firmware makes the device-
#    version button pulse (as the layout dump says); an up-to-date device's
#    button holds still;
#  - servers that answer with an error change neither;
#  - servers that never answer do not keep the editor from closing at once.
#   release_check_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/device_log.sh"

server_out=$(mktemp)
server_log=$(mktemp)

# Starts the release server with the given editor and firmware tags; sets server and server_pid.
start_server() {
    : >"$server_log"
    python3 "$here/../updates/release_server.py" --lifetime 100 --editor-tag "$1" --firmware-tag "$2" \
        --log "$server_log" >"$server_out" &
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

# Waits up to 20 s for the server to have sent its reply to the given series
# ("ed" or "fw"), or as many replies with the status given.
wait_for_reply() {
    local series="$1" status="${2:-200}" count="${3:-1}"
    wait_for_line "$server_log" "^served /$series/permalink/latest $status" "$count" 20 \
        || fail "the release server never answered /$series"
}

# The state the layout dump gives a component: "pulsing" or "still" for the
# version button, how its release check ended for the bottom panel and the
# firmware page ("checking" until it has); "shown" for any other component in
# the layout, else "hidden".
state_of() {
    local s
    s=$(awk -v n="$1" '$1 == "state" && $2 == n { print $3 }' "$dump")
    if [ -n "$s" ]; then echo "$s"
    elif [ -n "$(bounds_of "$1")" ]; then echo shown
    else echo hidden; fi
}

# Waits, laying the window out again and again, up to the given seconds for a
# component to be in a state; fails (returns 1) when it never is.
is_in_state() { [ "$(state_of "$1")" = "$2" ]; }
wait_for_state() { relayout_until "$3" is_in_state "$1" "$2"; }

# Judges what the editor shows once both release checks have ended as given:
#   releases_shown EDITOR_END DOWNLOAD FIRMWARE_END VERSION_BUTTON SHOT WHAT
# An end is "newer", "upToDate" or "failed"; DOWNLOAD is the download button's
# "shown" or "hidden", VERSION_BUTTON "pulsing" or "still". Also takes a
# screenshot (SHOT) to look at.
releases_shown() {
    local editor_end="$1" download="$2" firmware_end="$3" button="$4" shot="$5" what="$6"
    wait_for_state bottomPanel "$editor_end" 10 \
        || fail "the editor's release check did not end \"$editor_end\" for $what (its state: $(state_of bottomPanel))"
    [ "$(state_of downloadUpdateButton)" = "$download" ] || fail "the download button is not $download for $what"
    wait_for_state firmwarePage "$firmware_end" 10 \
        || fail "the firmware's release check did not end \"$firmware_end\" for $what (its state: $(state_of firmwarePage))"
    # The button hears of the device itself too: give that a moment as well.
    wait_for_state versionButton "$button" 5 || fail "the version button is not $button for $what (it is $(state_of versionButton))"
    import -window "$wid" "$shots/release_check_$shot.png" || fail "screenshot failed"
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
wait_for_reply ed
wait_for_reply fw
releases_shown newer shown newer pulsing newer "a newer editor and a newer firmware"
close_editor
stop_server

# The same editor version (another commit), and a device as new as the release.
start_server V.1.6.1-12345678 V.1.6.0-abcdefgh
run_editor 1.6.0 "$server/ed" "$server/fw"
wait_for_reply ed
wait_for_reply fw
releases_shown upToDate hidden upToDate still same "an equal editor release and an up-to-date device"
close_editor
stop_server

# An older editor release, and a device newer than the firmware release.
start_server V.1.6.0-abcdefgh V.1.6.0-abcdefgh
run_editor 1.7.0 "$server/ed" "$server/fw"
wait_for_reply ed
wait_for_reply fw
releases_shown upToDate hidden upToDate still older "an older editor release and a device newer than the release"
close_editor

# Both servers answer with an error page: the checks end without a release.
run_editor 1.5.0 "$server/missing" "$server/missing"
wait_for_reply missing 404 2
releases_shown failed hidden failed still failed "servers that answer with an error"
close_editor

# Both servers hang: the editor still closes at once, ending both checks.
run_editor 1.5.0 "$server/hang" "$server/hang"
sleep 1
close_editor
stop_server

echo "release check test passed; screenshots in $shots"
