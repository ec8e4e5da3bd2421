#!/usr/bin/env bash
# The read-out cursor as a screen reader meets it, in English and in German: on a real X server with a
# window manager and an accessibility bus, the graph is focused, the cursor moved and made to jump by
# keys, and what the program tells is read over AT-SPI against the samples the command line writes for
# the same run (readout_bus.py).
#   readout_bus.sh <path of the pendrava executable>
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
if [ -z "${ACCESSIBILITY_INSIDE_BUS:-}" ]; then
  export ACCESSIBILITY_INSIDE_BUS=1
  exec bash "$here/../support/with_window_manager.sh" dbus-run-session -- bash "$0" "$exe"
fi

work=$(mktemp -d)
test_name=readout_bus test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
python=/usr/bin/python3
"$python" -c 'import pyatspi' || fail "no pyatspi for $python (python3-pyatspi)"

start_accessibility_bus

export HOME=$work QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset APPDATA
for language in English German; do
  export XDG_CONFIG_HOME=$work/$language
  if [ $language = German ]; then locale=de_DE.UTF-8; else locale=C.UTF-8; fi
  # The run's samples, written by the command line at the defaults (C numbers), as the window computes them.
  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$exe" --defaults --csv-motion --csv "$work/run.csv" \
    || fail "$language: the command line wrote no samples"
  LC_ALL=$locale "$exe" >"$work/out.log" 2>&1 &
  app=$!
  wait_for shown $app || fail "$language: the window did not appear"
  "$python" "$here/readout_bus.py" $app $language "$work/run.csv" || fail "$language: the read-out is not as expected"
  wmctrl -c ' Pendrava'
  wait_for ended $app || fail "$language: the program did not end after its window was closed"
  status=0; wait $app || status=$?
  [ $status -eq 0 ] || fail "$language: exit code $status"
done
