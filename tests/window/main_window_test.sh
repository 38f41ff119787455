#!/usr/bin/env bash
# Starts the editor in a real X window, checks its title, size and minimum size,
# takes a screenshot and closes it through the window manager, as a user would.
#   main_window_test.sh <path to VuroLab> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

app="$1"
shots="$2"
mkdir -p "$shots"
log=$(mktemp)

fail() { echo "FAIL: $*" >&2; echo "--- editor output:" >&2; cat "$log" >&2; exit 1; }

start_x_session

"$app" >"$log" 2>&1 &
app_pid=$!
x_pids+=($app_pid)

title="VuroLab for Vuro 2"
wid=$(wait_for_window "$title" 30) || true
[ -n "$wid" ] || fail "no window titled \"$title\""
sleep 1

size=$(window_size "$wid")
[ "$size" = "1200x900" ] || fail "window opened at $size, expected 1200x900"

import -window "$wid" "$shots/main_window.png" || fail "screenshot failed"

# The window manager must not make it smaller than 1000 x 600.
xdotool windowsize "$wid" 640 400
sleep 1
size=$(frame_size "$wid")
w=${size%x*}; h=${size#*x}
{ [ "$w" -ge 1000 ] && [ "$h" -ge 600 ]; } || fail "window shrank to $size, below the 1000x600 minimum"

# And it stays resizable.
xdotool windowsize "$wid" 1300 700
sleep 1
size=$(window_size "$wid")
[ "$size" = "1300x700" ] || fail "window did not resize to 1300x700 (got $size)"

wmctrl -i -c "$(printf "0x%x" "$wid")" || fail "could not ask the window to close"

for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the editor did not quit after its window was closed"

rc=0
wait "$app_pid" || rc=$?
[ "$rc" = 0 ] || fail "the editor exited with $rc"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"

echo "window test passed; screenshot in $shots/main_window.png"
