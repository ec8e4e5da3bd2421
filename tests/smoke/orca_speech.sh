#!/usr/bin/env bash
# What Orca says, in English and in German, read from its debug log: on a real X server with a window
# manager and an accessibility bus, Δt is typed as 0 and Enter pressed in the real program; Orca speaks
# the repair with its reason at once and, once the accuracy estimate is in, the result, both without the
# focus leaving the field; then Tab reaches the measurements panel and the graph, which are read there.
#   orca_speech.sh <path of the pendrava executable>
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
if [ -z "${ORCA_INSIDE_BUS:-}" ]; then
  export ORCA_INSIDE_BUS=1
  exec bash "$here/../support/with_window_manager.sh" dbus-run-session -- bash "$0" "$exe"
fi

work=$(mktemp -d)
test_name=orca_speech test_log=$work/orca.log
source "$here/../support/x_helpers.sh"
source "$here/../support/orca_helpers.sh"
trap 'stop_orca; end_jobs; rm -rf "$work"' EXIT
start_accessibility_bus
suppress_qt_gui_leaks_for "$exe"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset APPDATA

# Whether Orca's log, after its line number $1, holds a spoken line with the text $2 (fixed, not a pattern).
said_after() { tail -n "+$1" "$test_log" | grep 'SPEECH OUTPUT' | grep -qF -- "$2"; }
# The number of the log's first spoken line after line $1 with the text $2.
line_of() { tail -n "+$1" "$test_log" | grep -nF -- "$2" | grep 'SPEECH OUTPUT' | head -n 1 | cut -d: -f1; }
lines() { wc -l <"$test_log"; }
# Waits for Orca to say the text; the seconds as wait_for's.
expect() {
  local from=$1 text=$2
  wait_for said_after "$from" "$text" || fail "$language: Orca did not say \"$text\"; it said:
$(tail -n "+$from" "$test_log" | grep 'SPEECH OUTPUT')"
}

for language in English German; do
  if [ $language = German ]; then
    locale=de_DE.UTF-8 field="Zeitintervall Δt, s" repair="Zeitintervall auf 0,0001 s gesetzt: 0 ist nicht möglich."
    result="Periode 2,012 s. Genauigkeit: ±" panel="Messwerte" graph="Graph der Auslenkung x über der Zeit t"
    graph_description="Zeitspanne von 0 bis 10 s." value="0,0001"
  else
    locale=C.UTF-8 field="Time interval Δt, s" repair="Time interval set to 0.0001 s: 0 cannot be used."
    result="Period 2.012 s. Accuracy: ±" panel="Measurements" graph="Graph of the elongation x over the time t"
    graph_description="Time span from 0 to 10 s." value="0.0001"
  fi
  export HOME=$work/$language XDG_CONFIG_HOME=$work/$language/config
  mkdir -p "$HOME"
  : >"$test_log"
  LC_ALL=$locale LANG=$locale "$exe" >"$work/out.log" 2>&1 &
  app=$!
  wait_for shown $app || fail "$language: the window did not appear"
  LC_ALL=$locale LANG=$locale start_orca "$test_log"
  xdotool windowactivate --sync "$(xdotool search --pid $app --name '^ Pendrava$' | head -n 1)"
  from=$(lines)
  xdotool key --delay 150 Tab Tab Tab Tab
  expect "$from" "$field"

  # Δt 0 and Enter: the field shows the repaired value, Orca says it, then the repair's reason, then
  # the result once the estimate is in.
  from=$(lines)
  xdotool key --delay 40 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace 0 Return
  expect "$from" "$repair"
  expect "$from" "$result"
  spoken_value=$(line_of "$from" "'$value'") spoken_repair=$(line_of "$from" "$repair")
  spoken_result=$(line_of "$from" "$result")
  [ -n "$spoken_value" ] && [ "$spoken_value" -lt "$spoken_repair" ] && [ "$spoken_repair" -lt "$spoken_result" ] ||
    fail "$language: not the value, the repair, then the result: $(tail -n "+$from" "$test_log" | grep 'SPEECH OUTPUT')"
  [ "$(tail -n "+$from" "$test_log" | grep 'SPEECH OUTPUT' | grep -cF -- "$result")" -eq 1 ] ||
    fail "$language: the result was told more than once"

  # On to the panel and the graph: x0, v0, the two law groups, the restore button, the panel, the graph.
  from=$(lines)
  xdotool key --delay 150 Tab Tab Tab Tab Tab Tab
  expect "$from" "$panel"
  from=$(lines)
  xdotool key Tab
  expect "$from" "$graph"
  expect "$from" "$graph_description"
  echo "--- what Orca said after Δt 0 and Enter, and at the panel and the graph, $language ---"
  grep -F -e "'$value'" -e "$repair" -e "$result" -e "$panel" -e "$graph" "$test_log" | grep -o "SPEECH OUTPUT: '[^']*'"
  grep -A1 -F "$panel" "$test_log" | grep -o "SPEECH OUTPUT: '[^']*'" | tail -n 1

  stop_orca
  wmctrl -c ' Pendrava'
  wait_for ended $app || fail "$language: the program did not end after its window was closed"
  wait $app || fail "$language: the program's exit code was not 0"
done
