#!/usr/bin/env bash
# Runs a command on a Wayland compositor: starts Xvfb on a free display and weston nested in it (its X11
# backend gives real input, which its headless backend lacks), with its own XWayland, listening on a
# private socket in a runtime folder of its own; stops both again, whatever the command's end.
# The command sees WAYLAND_DISPLAY and XDG_RUNTIME_DIR of the compositor, DISPLAY of its XWayland, and
# HOST_DISPLAY, the Xvfb that shows weston's window: input sent there (xdotool) reaches the compositor.
#   with_weston.sh <command> [arguments...]
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  return 0
}
trap cleanup EXIT

test_name=with_weston
source "$(dirname "$(readlink -f "$0")")/x_helpers.sh"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
test_log=$work/xvfb.log
wait_for test -s "$work/display" || fail "Xvfb did not start"
export HOST_DISPLAY=":$(head -n 1 "$work/display")"

# The compositor's socket lives in its own runtime folder, private as the protocol asks.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=pendrava-test-$$
DISPLAY=$HOST_DISPLAY weston --backend=x11-backend.so --socket="$WAYLAND_DISPLAY" --xwayland --idle-time=0 \
  --width=1200 --height=900 >"$work/weston.log" 2>&1 &
weston_pid=$!
test_log=$work/weston.log
wait_for test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"
# weston names the display its XWayland listens on; the X server itself starts on the first client.
wait_for grep -q 'xserver listening on display' "$work/weston.log" || fail "weston has no XWayland"
export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
# Windows get their place and the focus from the desktop shell, a client weston starts.
wait_for pgrep -P "$weston_pid" -f weston-desktop-shell || fail "weston's desktop shell did not start"

unset QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit $status
