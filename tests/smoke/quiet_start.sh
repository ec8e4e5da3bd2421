#!/usr/bin/env bash
# A start in a Wayland session on a system without Qt's Wayland plugin prints nothing: Qt falls back to
# X11 (XWayland) as it should, without a word about the plugin it missed. The missing plugin is made
# by a copy of the program whose qt.conf names a plugin folder without the Wayland platform plugins.
#   quiet_start.sh <path of the pendrava executable> <Qt's plugin folder>   (on an X server with a window
#   manager, see with_window_manager.sh)
set -euo pipefail
exe=$(readlink -f "$1")
system_plugins=$2
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
test_name=quiet_start test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL= XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset APPDATA QT_QPA_PLATFORM QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH

plugins=$work/plugins
mkdir -p "$plugins/platforms" "$work/bin"
for folder in "$system_plugins"/*; do
  [ "$(basename "$folder")" = platforms ] || ln -s "$folder" "$plugins/"
done
for plugin in "$system_plugins"/platforms/*; do
  case $(basename "$plugin") in *wayland*) ;; *) ln -s "$plugin" "$plugins/platforms/" ;; esac
done
cp "$exe" "$work/bin/pendrava"
printf '[Paths]\nPlugins=%s\n' "$plugins" > "$work/bin/qt.conf"

# A Wayland session as a desktop sets it up; its X server (XWayland there) is the one on DISPLAY.
export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0
"$work/bin/pendrava" >"$test_log" 2>&1 &
app=$!
wait_for shown $app || fail "the window did not appear"
wmctrl -c ' Pendrava'
wait_for ended $app || fail "the program did not end after its window was closed"
status=0; wait $app || status=$?
[ $status -eq 0 ] || fail "exit code $status"
[ ! -s "$test_log" ] || fail "the start printed: $(cat "$test_log")"
# And the copy does miss the plugin: told to use it, it cannot start, and Qt names the plugin.
(QT_QPA_PLATFORM=wayland "$work/bin/pendrava" >"$work/forced.log" 2>&1) 2>/dev/null && fail "the copy found a Wayland plugin"
grep -q 'Could not find the Qt platform plugin "wayland"' "$work/forced.log" ||
  fail "the copy did not miss the Wayland plugin: $(cat "$work/forced.log")"
echo "quiet_start: passed"
