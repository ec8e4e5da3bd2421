#!/usr/bin/env bash
# Runs a command on a real X server with a window manager: starts Xvfb on a free display and openbox
# on it, runs the command with QT_QPA_PLATFORM=xcb, and stops both again, whatever the command's end.
#   with_window_manager.sh <command> [arguments...]
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  return 0
}
trap cleanup EXIT

test_name=with_window_manager
source "$(dirname "$(readlink -f "$0")")/x_helpers.sh"

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
test_log=$work/xvfb.log
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
test_log=$work/openbox.log
wait_for wmctrl -m || fail "no window manager on $DISPLAY"

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit $status
