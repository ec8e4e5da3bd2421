#!/usr/bin/env bash
# The program as a screen reader meets it, in English and in German: on a real X server with a window
# manager and an accessibility bus, the tree is read over AT-SPI, a law is chosen by its button's
# accessible action, the keyboard's tab chain is followed by the focused control's name, and a repair
# is told in words (accessibility_tree.py); the law chosen is the one stored when the window closes. In
# an unstable run the measurements panel's warning and its button are read, reached and pressed.
#   accessibility.sh <path of the pendrava executable>
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
if [ -z "${ACCESSIBILITY_INSIDE_BUS:-}" ]; then
  # A display with a window manager, and a session bus of its own that ends with the script.
  export ACCESSIBILITY_INSIDE_BUS=1
  exec bash "$here/../support/with_window_manager.sh" dbus-run-session -- bash "$0" "$exe"
fi

work=$(mktemp -d)
test_name=accessibility test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
# Debian's own Python carries pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' || fail "no pyatspi for $python (python3-pyatspi)"

start_accessibility_bus

export HOME=$work QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset APPDATA
# At the defaults, then with an unstable time step (m 1, k 300, D 1, Δt 0.01), whose warning in the
# measurements panel offers a better step.
for run in English German English:unstable German:unstable; do
  language=${run%%:*} case=${run#*:}
  [ "$case" = "$run" ] && case=
  export XDG_CONFIG_HOME=$work/$language$case
  settings=$XDG_CONFIG_HOME/Corvanta/Pendrava/$(basename "$exe").ini
  if [ -n "$case" ]; then
    mkdir -p "$(dirname "$settings")"
    printf '[Parameters]\r\nm=1\r\nk=300\r\nD=1\r\ndt=0.01\r\n' >"$settings"
  fi
  if [ $language = German ]; then locale=de_DE.UTF-8; else locale=C.UTF-8; fi
  LC_ALL=$locale "$exe" >"$work/out.log" 2>&1 &
  app=$!
  wait_for shown $app || fail "$run: the window did not appear"
  "$python" "$here/accessibility_tree.py" $app $language $case || fail "$run: the accessible window is not as expected"
  wmctrl -c ' Pendrava'
  wait_for ended $app || fail "$run: the program did not end after its window was closed"
  status=0; wait $app || status=$?
  [ $status -eq 0 ] || fail "$run: exit code $status"
  if [ -n "$case" ]; then
    tr -d '\r' < "$settings" | grep -qx 'dt=0.005' ||
      fail "$run: the step entered by the warning's button is not stored: $(cat "$settings")"
  else
    tr -d '\r' < "$settings" | grep -qx 'FrictionPower=0' ||
      fail "$run: the law chosen by the accessible action is not stored: $(cat "$settings")"
  fi
done
