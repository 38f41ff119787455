#!/usr/bin/env bash
# Reads what the README's simulated-device command printed when
# window.StartsTheWayTheReadmeSays ran it, and checks that where it compiled
# our code (the optimised build finds faults the debug one does not, such as a
# pointer into a temporary) it did so without a warning; JUCE's own sources
# keep theirs. With build/release already up to date the command compiles
# nothing, so there is nothing to judge: the test is skipped, not passed.
#   readme_build_warnings_test.sh      (VUROLAB_README_COMMAND_LOG names the output)

log="${VUROLAB_README_COMMAND_LOG:?VUROLAB_README_COMMAND_LOG must name the output of the README command}"

[ -s "$log" ] || { echo "FAIL: no output of the README's command in $log" >&2; exit 1; }

compiled=$(grep -E 'Building CXX object' "$log" | grep -v '/usr/share/juce/' | grep -c 'src/' || true)

if [ "$compiled" -eq 0 ]; then
    echo "skipped: build/release was up to date, so the README's command compiled none of our code and showed no warnings to check"
    exit 77
fi

warnings=$(grep ': warning:' "$log" | grep -v '^/usr/share/juce/' || true)

if [ -n "$warnings" ]; then
    echo "FAIL: the editor command's build warns about our code:" >&2
    echo "$warnings" >&2
    exit 1
fi

echo "readme build warnings test passed: $compiled of our sources compiled without a warning"
