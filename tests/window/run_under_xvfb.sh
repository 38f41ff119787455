#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, with openbox as the
# window manager (JUCE's X11 windows rely on the atoms a window manager
# provides), and returns the command's exit status. The component tests that
# open real windows (dialogs, hover help, drag and drop) run through it.
#   run_under_xvfb.sh <command> [arguments...]

here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

start_x_session
"$@"
