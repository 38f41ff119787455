# Sourced by the window tests that run the editor against the simulated Vuro 2,
# after editor_test.sh:
#   device_log                 the file the simulated device appends its log to
#   fail MESSAGE               ends the test, showing the device's log and the editor's output
#   wait_for_device_line TEXT [N] [SECONDS]  waits (10 s unless given) for the device to
#                              have logged the text (N times, or once); fails otherwise
#   device_count TEXT          how many lines of the device's log contain the text
#   wait_for_line FILE TEXT [N] [SECONDS]  waits (10 s unless given) until N lines (or one)
#                              of the file contain the text; returns 1 otherwise

device_log=$(mktemp)

fail() { echo "FAIL: $*" >&2; echo "--- device log:" >&2; cat "$device_log" >&2; echo "--- editor output:" >&2; cat "$log" >&2; exit 1; }

wait_for_line() {
    local file="$1" text="$2" count="${3:-1}" seconds="${4:-10}"
    for _ in $(seq 1 $((seconds * 10))); do
        [ "$(grep -c "$text" "$file" || true)" -ge "$count" ] && return 0
        sleep 0.1
    done
    return 1
}

device_count() { grep -c "$1" "$device_log" || true; }

wait_for_device_line() {
    wait_for_line "$device_log" "$1" "${2:-1}" "${3:-10}" && return 0
    if [ "${2:-1}" = 1 ]; then fail "the device never logged \"$1\""; fi
    fail "the device never logged \"$1\" $2 times"
}
