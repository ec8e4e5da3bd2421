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
orca_pid=
# Orca's namespace ends only by SIGKILL to unshare (see below), also when the script fails.
trap '[ -z "$orca_pid" ] || kill -s KILL "$orca_pid" 2>/dev/null || true; end_jobs; rm -rf "$work"' EXIT
command -v orca >/dev/null || fail "no orca (scripts/bootstrap installs it)"
python=/usr/bin/python3 # Debian's own, whatever python3 comes first on the PATH

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
wait_for a11y_bus || fail "no accessibility bus"

# Orca's process namespace (see below): as root, or in a user namespace of its own otherwise.
namespace=(unshare --pid --fork --kill-child --mount-proc)
"${namespace[@]}" true 2>/dev/null || namespace=(unshare --user --map-root-user --pid --fork --kill-child --mount-proc)
"${namespace[@]}" true || fail "no process namespace for Orca (unshare)"

export HOME=$work QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset APPDATA
for language in English German; do
  export XDG_CONFIG_HOME=$work/$language
  if [ $language = German ]; then locale=de_DE.UTF-8; else locale=C.UTF-8; fi
  log=$work/orca-$language.log
  # Orca writes its debug log through a buffer that it never flushes, except to a terminal, where
  # every line goes at once: script gives it one, and its output is the log. Orca refuses to start
  # beside another Orca of the same user, wherever that one runs: in a process namespace of its own it
  # sees none. Without speech it starts no speech server and logs what it would say all the same. Its
  # own words stay English; the program follows the locale.
  LC_ALL=C.UTF-8 LANG=C.UTF-8 "${namespace[@]}" script --quiet --flush --return --command \
    "orca --disable=speech --user-prefs='$work/orca-prefs' --debug-file=/dev/tty" /dev/null </dev/null >"$log" 2>&1 &
  orca_pid=$!
  test_log=$log
  wait_for grep -q 'ORCA: Startup complete' "$log" || fail "$language: Orca did not start"
  test_log=$work/out.log
  LC_ALL=$locale "$exe" >"$work/out.log" 2>&1 &
  app=$!
  wait_for shown $app || fail "$language: the window did not appear"
  "$python" "$here/orca_reads.py" "$log" $language || fail "$language: Orca does not say what it should"
  wmctrl -c ' Pendrava'
  wait_for ended $app || fail "$language: the program did not end after its window was closed"
  wait $app || fail "$language: the program's exit code $?"
  # unshare leaves SIGTERM to the namespace, whose first process ignores it; once unshare is killed,
  # the kernel ends everything in the namespace.
  kill -s KILL $orca_pid
  wait $orca_pid 2>/dev/null || true
  orca_pid=
done
