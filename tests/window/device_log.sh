# Sourced by the window tests that run the editor against the simulated Vuro 2,
# after editor_test.sh:
#   device_log                 the file the simulated device appends its log to
#   fail MESSAGE               ends the test, showing the device's log and the editor's output
#   wait_for_device_line TEXT  waits up to 10 s for the device to log the text; fails otherwise

device_log=$(mktemp)

fail() { echo "FAIL: $*" >&2; echo "--- device log:" >&2; cat "$device_log" >&2; echo "--- editor output:" >&2; cat "$log" >&2; exit 1; }

wait_for_device_line() {
    for _ in $(seq 1 100); do
        grep -q "$1" "$device_log" && return 0
        sleep 0.1
    done
    fail "the device never logged \"$1\""
}
