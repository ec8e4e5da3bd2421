#!/usr/bin/env bash
# What the screen reader Orca says of the window, in English and in German: on a real X server with a
# window manager and an accessibility bus, Orca runs with its debug log, which holds every utterance
# (no speech is needed), and orca_reads.py moves the focus by the keyboard and reads the log: each
# field's value is heard whole, and F1's help joined where the box breaks its lines by hand.
#   orca_reads.sh <path of the pendrava executable>
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
if [ -z "${ORCA_INSIDE_BUS:-}" ]; then
  # A display with a window manager, and a session bus of its own that ends with the script.
  export ORCA_INSIDE_BUS=1
  exec bash "$here/../support/with_window_manager.sh" dbus-run-session -- bash "$0" "$exe"
fi

work=$(mktemp -d)
test_name=orca_reads test_log=$work/out.log
source "$here/../support/x_helpers.sh"
source "$here/../support/orca_helpers.sh"
trap 'stop_orca; end_jobs; rm -rf "$work"' EXIT
python=/usr/bin/python3 # Debian's own, whatever python3 comes first on the PATH
start_accessibility_bus
suppress_qt_gui_leaks_for "$exe"

export HOME=$work QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset APPDATA
for language in English German; do
  export XDG_CONFIG_HOME=$work/$language
  if [ $language = German ]; then locale=de_DE.UTF-8; else locale=C.UTF-8; fi
  log=$work/orca-$language.log
  # Without speech Orca starts no speech server and logs what it would say all the same. Its own words
  # stay English; the program follows the locale.
  LC_ALL=C.UTF-8 LANG=C.UTF-8 start_orca "$log" --disable=speech --user-prefs="'$work/orca-prefs'"
  test_log=$work/out.log
  LC_ALL=$locale "$exe" >"$work/out.log" 2>&1 &
  app=$!
  wait_for shown $app || fail "$language: the window did not appear"
  "$python" "$here/orca_reads.py" "$log" $language || fail "$language: Orca does not say what it should"
  wmctrl -c ' Pendrava'
  wait_for ended $app || fail "$language: the program did not end after its window was closed"
  wait $app || fail "$language: the program's exit code $?"
  stop_orca
done
