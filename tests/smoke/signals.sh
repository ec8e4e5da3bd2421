#!/usr/bin/env bash
# Ending the program by SIGTERM, SIGINT or SIGHUP saves like closing its window: for each signal the
# program starts with a settings file that lacks the parameters, gets the signal once its window is up,
# ends with exit code 0, and leaves the settings file rewritten with the parameters and its placement.
# Started with SIGHUP ignored (as nohup starts it), the program outlives a SIGHUP.
#   signals.sh <path of the pendrava executable>   (run on an X server, see with_window_manager.sh)
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
test_name=signals test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL=
unset APPDATA
settings_dir=$XDG_CONFIG_HOME/Corvanta/Pendrava
settings=$settings_dir/$(basename "$exe").ini
mkdir -p "$settings_dir"

write_settings() {
  printf '[FormMain]\r\nFormMainLeft=40\r\nFormMainTop=30\r\nFormMainWidth=700\r\nFormMainHeight=500\r\nFormMainWindowState=0\r\n\r\n' > "$settings"
}

# The program's end: exit code 0 and the settings file rewritten with the parameters and the placement.
expect_saved_end() {
  wait_for ended "$app" || fail "$1: the program did not end"
  status=0; wait "$app" || status=$?
  [ $status -eq 0 ] || fail "$1: exit code $status"
  tr -d '\r' < "$settings" > "$work/settings.txt"
  grep -qx 'm=1' "$work/settings.txt" || fail "$1: the parameters were not written: $(cat "$work/settings.txt")"
  grep -qx 'FormMainLeft=40' "$work/settings.txt" || fail "$1: the placement was not kept: $(cat "$work/settings.txt")"
}

# A shell that starts a job in the background without job control ignores SIGINT for it, as this one
# does: each signal is reset to its default for the program, as a terminal would start it.
for signal in TERM INT HUP; do
  write_settings
  env --default-signal=INT,HUP,TERM "$exe" >"$test_log" 2>&1 &
  app=$!
  wait_for shown "$app" || fail "SIG$signal: the window did not appear"
  kill -s "$signal" "$app"
  expect_saved_end "SIG$signal"
done

# Started with SIGHUP ignored, the program neither ends nor saves on a SIGHUP (five seconds are many
# times what ending and saving take on a signal it handles), and closes as ever afterwards.
write_settings
env --default-signal=INT,TERM --ignore-signal=HUP "$exe" >"$test_log" 2>&1 &
app=$!
wait_for shown "$app" || fail "ignored SIGHUP: the window did not appear"
kill -s HUP "$app"
for _ in $(seq 1 50); do ended "$app" && break; sleep 0.1; done
ended "$app" && fail "ignored SIGHUP: the program ended on it"
grep -q '^m=' "$settings" && fail "ignored SIGHUP: the program saved on it"
wmctrl -c ' Pendrava'
expect_saved_end "ignored SIGHUP, then closed"
echo "signals: passed"
