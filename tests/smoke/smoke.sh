#!/usr/bin/env bash
# The program in a real window: starts under Xvfb with a small window manager and a prepared settings
# file, shows the stored placement, redraws a second after typing, copies the graph in both formats,
# closes as a user closes it, ends with exit code 0 and leaves the settings file rewritten.
#   smoke.sh <path of the pendrava executable>
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
if [ -z "${SMOKE_INSIDE_X:-}" ]; then
  export SMOKE_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$exe"
fi

work=$(mktemp -d)
test_name=smoke test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
unset APPDATA
settings_dir=$XDG_CONFIG_HOME/Corvanta/Pendrava
settings=$settings_dir/$(basename "$exe").ini
mkdir -p "$settings_dir"
printf '[FormMain]\r\nFormMainLeft=40\r\nFormMainTop=30\r\nFormMainWidth=900\r\nFormMainHeight=700\r\nFormMainWindowState=0\r\n\r\n[Parameters]\r\nm=2\r\nx0=0.5\r\n\r\n' > "$settings"

openbox >/dev/null 2>&1 &
wait_for wmctrl -m || fail "no window manager"

"$exe" >"$work/out.log" 2>&1 &
app=$!
wait_for xdotool search --name '^ Pendrava$' || fail "the window did not appear"
win=$(xdotool search --name '^ Pendrava$' | head -n 1)

# The stored placement: the frame at 40, 30 and 900 x 700 outside.
wait_for bash -c "xwininfo -id $win | grep -q 'Map State: IsViewable'" || fail "the window is not shown"
read -r fl fr ft fb < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
info=$(xwininfo -id "$win")
x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
w=$(echo "$info" | sed -n 's/.*Width: *//p')
h=$(echo "$info" | sed -n 's/.*Height: *//p')
[ "$((x - fl)),$((y - ft)),$((w + fl + fr)),$((h + ft + fb))" = "40,30,900,700" ] ||
  fail "the stored placement is not shown: frame at $((x - fl)),$((y - ft)) size $((w + fl + fr))x$((h + ft + fb))"

graph_shot() { import -window root -crop 600x600+60+60 "$1" 2>/dev/null; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]; }

graph_shot "$work/before.png"
# The mass field has the focus with the caret before its first digit: "2.00" becomes "52.00".
xdotool type --delay 50 5
changed() { graph_shot "$work/after.png" && ! same "$work/before.png" "$work/after.png"; }
wait_for changed || fail "the graph did not change after typing"

xdotool key --clearmodifiers ctrl+Insert
has_targets() { xclip -selection clipboard -t TARGETS -o | grep -q 'image/svg+xml' && xclip -selection clipboard -t TARGETS -o | grep -q 'image/png'; }
wait_for has_targets || fail "the clipboard lacks image/svg+xml or image/png: $(xclip -selection clipboard -t TARGETS -o 2>&1)"
xclip -selection clipboard -t image/svg+xml -o > "$work/graph.svg"
xclip -selection clipboard -t image/png -o > "$work/graph.png"
grep -q '<svg' "$work/graph.svg" || fail "the vector picture is no SVG"
[ "$(head -c 8 "$work/graph.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the bitmap is no PNG"

xdotool windowmove "$win" 120 90
wait_for bash -c "xdotool getwindowgeometry $win | grep -q 'Position: 1[12][0-9],'" || true
wmctrl -c ' Pendrava'
wait_for ended $app || fail "the program did not end after its window was closed"
status=0; wait $app || status=$?
[ $status -eq 0 ] || fail "exit code $status"

tr -d '\r' < "$settings" > "$work/settings.txt"
grep -qx 'm=52' "$work/settings.txt" || fail "the typed mass is not stored: $(cat "$work/settings.txt")"
grep -qx 'x0=0.5' "$work/settings.txt" || fail "the stored x0 was not kept"
left=$(sed -n 's/^FormMainLeft=//p' "$work/settings.txt")
top=$(sed -n 's/^FormMainTop=//p' "$work/settings.txt")
[ "$left" -ge 100 ] && [ "$left" -le 140 ] && [ "$top" -ge 70 ] && [ "$top" -le 110 ] ||
  fail "the new placement is not stored: $(cat "$work/settings.txt")"
grep -q '^FormMainWidth=' "$work/settings.txt" || fail "no width stored"
# Under a refused locale: the error box, no main window, and exit code 0 once the box is closed.
LC_ALL=ru_RU.UTF-8 "$exe" >"$work/gate.log" 2>&1 &
gate=$!
wait_for xdotool search --name '^Pendrava$' || fail "no refusal box under a refused locale"
xdotool search --name '^ Pendrava$' >/dev/null 2>&1 && fail "the main window opened under a refused locale"
box=$(xdotool search --name '^Pendrava$' | head -n 1)
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_for ended $gate || fail "the program did not end after the refusal box"
status=0; wait $gate || status=$?
[ $status -eq 0 ] || fail "exit code $status after the refusal"
echo "smoke: passed"
