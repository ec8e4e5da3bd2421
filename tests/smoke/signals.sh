#!/usr/bin/env bash
# Ending the program by SIGTERM, SIGINT or SIGHUP saves like closing its window: for each signal the
# program starts with a settings file that lacks the parameters, gets the signal once its window is up,
# ends with exit code 0, and leaves the settings file rewritten with the parameters and its placement.
#   signals.sh <path of the pendrava executable>   (run on an X server, see with_window_manager.sh)
set -euo pipefail
exe=$(readlink -f "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL=
unset APPDATA
settings_dir=$XDG_CONFIG_HOME/Corvanta/Pendrava
settings=$settings_dir/$(basename "$exe").ini
mkdir -p "$settings_dir"

fail() { echo "signals: $*" >&2; [ -s "$work/out.log" ] && tail -n 20 "$work/out.log" >&2; exit 1; }

# Waits until a command succeeds, up to about twenty seconds.
wait_for() {
  for _ in $(seq 1 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

shown() {
  local win
  win=$(xdotool search --pid "$1" --name '^ Pendrava$' | head -n 1)
  [ -n "$win" ] && xwininfo -id "$win" | grep -q 'Map State: IsViewable'
}

for signal in TERM INT HUP; do
  printf '[FormMain]\r\nFormMainLeft=40\r\nFormMainTop=30\r\nFormMainWidth=700\r\nFormMainHeight=500\r\nFormMainWindowState=0\r\n\r\n' > "$settings"
  "$exe" >"$work/out.log" 2>&1 &
  app=$!
  wait_for shown $app || fail "SIG$signal: the window did not appear"
  kill -s "$signal" $app
  for _ in $(seq 1 200); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  kill -0 $app 2>/dev/null && fail "SIG$signal: the program did not end"
  status=0; wait $app || status=$?
  [ $status -eq 0 ] || fail "SIG$signal: exit code $status"
  tr -d '\r' < "$settings" > "$work/settings.txt"
  grep -qx 'm=1' "$work/settings.txt" || fail "SIG$signal: the parameters were not written: $(cat "$work/settings.txt")"
  grep -qx 'FormMainLeft=40' "$work/settings.txt" || fail "SIG$signal: the placement was not kept: $(cat "$work/settings.txt")"
done
echo "signals: passed"
