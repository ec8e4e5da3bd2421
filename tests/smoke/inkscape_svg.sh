#!/usr/bin/env bash
# The vector picture in Inkscape, as a user meets it there: the command line's --svg file as Inkscape
# measures it, and the window's copy (Ctrl+Ins) pasted with Ctrl+V into a new millimetre drawing,
# saved and measured. Both at the graph's size in pixels at 96 dpi, which the PNG of the same graph
# has; the pasted group keeps the graph's title.
#   inkscape_svg.sh <path of the pendrava executable>   (on an X server with a window manager)
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
test_name=inkscape_svg test_log=$work/inkscape.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
unset APPDATA
command -v inkscape >/dev/null || fail "no inkscape (scripts/bootstrap installs it)"

# A PNG's width and height from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
# Whether two lengths in pixels agree to half a pixel (the drawing's background reaches a tenth beyond).
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b <= 0.5 && b - a <= 0.5) }'; }

# The file: Inkscape's own measure of the drawing, in pixels at 96 dpi.
"$exe" --defaults --svg "$work/graph.svg" --png "$work/graph.png" >"$work/cli.log" 2>&1 || { test_log=$work/cli.log; fail "--svg failed"; }
read -r png_w png_h < <(png_size "$work/graph.png")
file_w=$(inkscape --query-width "$work/graph.svg" 2>>"$work/inkscape.log")
file_h=$(inkscape --query-height "$work/graph.svg" 2>>"$work/inkscape.log")
near "$file_w" "$png_w" && near "$file_h" "$png_h" ||
  fail "Inkscape measures the --svg file $file_w x $file_h px; the graph is $png_w x $png_h px"

# The paste: the window's copy, into a drawing in millimetres as Inkscape's new documents are.
"$exe" >"$work/window.log" 2>&1 &
wait_for xdotool search --name '^ Pendrava$' || { test_log=$work/window.log; fail "the window did not appear"; }
win=$(xdotool search --name '^ Pendrava$' | head -n 1)
wait_for bash -c "xwininfo -id $win | grep -q 'Map State: IsViewable'" || fail "the window is not shown"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+Insert
has_svg() { xclip -selection clipboard -t TARGETS -o | grep -q 'image/svg+xml'; }
wait_for has_svg || fail "the copy offers no image/svg+xml"
xclip -selection clipboard -t image/png -o >"$work/copy.png"
read -r copy_w copy_h < <(png_size "$work/copy.png")

cat >"$work/drawing.svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="210mm" height="297mm" viewBox="0 0 210 297">
  <g inkscape:label="Layer 1" inkscape:groupmode="layer" id="layer1" />
</svg>
SVG
inkscape --with-gui "$work/drawing.svg" >>"$work/inkscape.log" 2>&1 &
wait_for xdotool search --onlyvisible --class inkscape || fail "Inkscape's window did not appear"
ink=$(xdotool search --onlyvisible --class inkscape | head -n 1)
pasted() { grep -q 'Graph of the elongation x over the time t</title>' "$work/drawing.svg"; }
# Inkscape takes keys only once its canvas is ready: paste once it is, and save until the paste is in.
sleep 2
xdotool windowactivate --sync "$ink" >/dev/null 2>&1 || true
xdotool windowfocus --sync "$ink" >/dev/null 2>&1 || true
xdotool mousemove --window "$ink" 400 400
xdotool key --clearmodifiers ctrl+v
for _ in $(seq 1 40); do
  xdotool key --clearmodifiers ctrl+s
  sleep 0.5
  pasted && break
done
pasted || { import -window root "${SHOT:-/dev/null}" 2>/dev/null || true; fail "Inkscape saved no pasted graph: $(head -c 2000 "$work/drawing.svg")"; }
xdotool key --clearmodifiers ctrl+q
# The layer holds the pasted group alone: its size is the group's, in pixels.
layer=$(inkscape --query-all "$work/drawing.svg" 2>>"$work/inkscape.log" | grep '^layer1,')
paste_w=$(echo "$layer" | cut -d, -f4)
paste_h=$(echo "$layer" | cut -d, -f5)
near "$paste_w" "$copy_w" && near "$paste_h" "$copy_h" ||
  fail "Inkscape pastes the copy at $paste_w x $paste_h px; the graph is $copy_w x $copy_h px"
echo "inkscape_svg: the file measures $file_w x $file_h px, the paste $paste_w x $paste_h px (graph $copy_w x $copy_h px)"
