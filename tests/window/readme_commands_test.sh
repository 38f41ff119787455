#!/usr/bin/env bash
# Starts the editor the way the README tells a musician to try it without the
# device: its simulated-device command, run as written from the root of the
# clone, after nothing but the editor command (which that command runs itself).
# Checks that the by-hand command starts the same program, that the editor
# comes up and greets the simulated Vuro 2, and that it closes cleanly; keeps
# the command's output for the check of its build's warnings.
#   readme_commands_test.sh <path to VuroLab (unused)> <screenshot directory>

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/xvfb_session.sh"
. "$here/editor_test.sh"
. "$here/device_log.sh"

readme="$root/README.md"

# Where the command's output is kept for the warning check; none until this run has passed.
command_log="${VUROLAB_README_COMMAND_LOG:?VUROLAB_README_COMMAND_LOG must name where the output is kept}"
rm -f "$command_log"

# The README's indented command lines that start the editor with the simulated
# device, and the one that starts it by hand on a display of its own.
simulated=$(grep -E '^    VUROLAB_SIMULATED_DEVICE=1 ' "$readme" | head -n1 | sed 's/^    //')
by_hand=$(grep -E '^    DISPLAY=:5 .*&$' "$readme" | grep -v import | head -n1 | sed 's/^    //')

[ -n "$simulated" ] || fail "the README gives no simulated-device command"
[ -n "$by_hand" ] || fail "the README gives no command to start the editor by hand"

# Both start what the editor command builds, not a program only the tests build.
for command in "$simulated" "$by_hand"; do
    case "$command" in
        *build/tests/*) fail "\"$command\" needs the test command's build" ;;
        *./scripts/run-editor.sh*|*./build/release/VuroLab*) ;;
        *) fail "\"$command\" does not start the editor" ;;
    esac
done

start_x_session

# As written, from the root of the clone; the first time it builds the editor,
# which takes minutes.
cd "$root"
VUROLAB_SIMULATED_DEVICE_LOG="$device_log" VUROLAB_LAYOUT_DUMP="$dump" bash -c "$simulated" >"$log" 2>&1 &
app_pid=$!
x_pids+=($app_pid)

# The command builds first: wait for the window as long as it runs.
wid=""
for _ in $(seq 1 480); do
    wid=$(wait_for_window "VuroLab for Vuro 2" 5 2>/dev/null) || true
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the README's command ended without a window"
done
[ -n "$wid" ] || fail "the README's command started no window titled \"VuroLab for Vuro 2\""

wait_for_device_line "identity request"
wait_for_device_line "data version query"
[ -x "$root/build/release/VuroLab" ] || fail "the editor command left no build/release/VuroLab"

sleep 1
import -window "$wid" "$shots/readme_simulated_device.png" || fail "screenshot failed"
close_and_wait_for_exit "$wid" "$app_pid" ok || fail "$close_error"
grep -q "Leaked objects" "$log" && fail "the editor leaked objects"

# What the command printed, its build included, for window.TheReadmeCommandBuildsWithoutWarnings.
cp "$log" "$command_log" || fail "cannot keep the command's output in $command_log"

echo "readme commands test passed; screenshot in $shots"
