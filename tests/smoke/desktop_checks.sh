#!/usr/bin/env bash
# The program on a desktop as users run it, with a window manager or a compositor (with_window_manager.sh
# or with_weston.sh starts one): a start prints nothing; Ctrl+Ins offers the SVG bytes under
# image/svg+xml and the PNG under image/png, each what its type names; five starts and closes in a row
# keep the stored size and the size shown to the pixel; natively on Wayland, where a window is never
# told its place, a first start stores the centred place and a stored place is kept.
#   desktop_checks.sh <path of the pendrava executable> x11|wayland
set -euo pipefail
exe=$(readlink -f "$1")
mode=$2
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
test_name="desktop checks ($mode${HOST_DISPLAY:+ on weston})" test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL=
unset APPDATA
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
fi
case $mode in
  x11) export QT_QPA_PLATFORM=xcb ;;
  wayland)
    export QT_QPA_PLATFORM=wayland
    # Under AddressSanitizer Mesa's EGL driver, unloaded at exit before the leak check, leaves what it
    # still holds reported from an unknown module that no suppression can name. The program draws with
    # the raster engine and needs no EGL: the sanitizer build runs here without it, and without Qt's
    # notice that it is missing.
    if ldd "$exe" | grep -q libasan; then
      mkdir "$work/no-egl-vendors"
      export __EGL_VENDOR_LIBRARY_DIRS=$work/no-egl-vendors QT_LOGGING_RULES="qt.qpa.wayland.warning=false"
    fi
    ;;
  *) fail "no mode $mode" ;;
esac
settings=$XDG_CONFIG_HOME/Corvanta/Pendrava/$(basename "$exe").ini
# Keys go to the X server that shows the desktop: Xvfb under weston, else the one the program is on.
input_display=${HOST_DISPLAY:-$DISPLAY}

# The clipboard's types and the bytes of one type, on the program's own window system.
# A reader waits at most ten seconds for a program that does not answer.
types() {
  if [ "$mode" = wayland ]; then timeout 10 wl-paste --list-types; else timeout 10 xclip -selection clipboard -t TARGETS -o; fi
}
paste_type() {
  if [ "$mode" = wayland ]; then timeout 10 wl-paste --no-newline -t "$1"; else timeout 10 xclip -selection clipboard -t "$1" -o; fi
}

# Puts a text on the clipboard: weston keeps what a program that has ended offered there, and offers it
# again when the clipboard is emptied.
clear_clipboard() {
  if [ "$mode" = wayland ]; then wl-copy pendrava-test; else printf pendrava-test | xclip -selection clipboard -i; fi
  no_graph() { ! types 2>/dev/null | grep -qx 'image/svg+xml'; }
  wait_for no_graph || fail "the clipboard cannot be set"
}

# Under weston, puts the pointer in the middle of its output: the X focus follows the pointer into
# weston's window. weston's X11 backend takes the place of its pointer from the X pointer only where the
# pointer enters its window, and then follows the motion's differences, so its pointer can drift off
# (to the panel's terminal launcher, where a click opens terminals that take the keys). The pointer
# leaves weston's window (1200 x 900 at the top left of a 1280 x 1024 screen) and enters it again.
point_at_window() {
  [ -z "${HOST_DISPLAY:-}" ] || DISPLAY=$HOST_DISPLAY xdotool mousemove 1270 1014 sleep 0.05 mousemove 600 450
}

# Starts the program and waits until its window answers Ctrl+Ins with the graph on the clipboard. A
# compositor under load now and then leaves a new window without the keyboard: after 30 seconds without
# an answer the program is ended (it saves as on any close) and started again, three times at most.
start() {
  local attempt deadline
  for attempt in 1 2 3; do
    clear_clipboard
    "$exe" >"$test_log" 2>&1 &
    app=$!
    point_at_window
    copied() {
      # wl-paste takes the keyboard focus for a moment to read the clipboard: a click on the window (its
      # graph, in the middle of weston's output) gives it back.
      [ "$mode" != wayland ] || { point_at_window && DISPLAY=$input_display xdotool click 1; }
      DISPLAY=$input_display xdotool key --clearmodifiers ctrl+Insert
      types 2>/dev/null | grep -qx 'image/svg+xml'
    }
    deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
      if copied >/dev/null 2>&1; then return 0; fi
      sleep 0.2
    done
    echo "$test_name: start $1: no graph on the clipboard after Ctrl+Ins (try $attempt): $(types 2>&1)" >&2
    kill -TERM "$app" 2>/dev/null || true
    wait_for ended "$app" || kill -s KILL "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  done
  fail "start $1: no graph on the clipboard after Ctrl+Ins in three tries"
}

# The size of the program's X11 window (the client area), once the window manager has framed it and the
# stored size has been applied (the design size 812 x 626 is the size the window shows first).
shown_size() {
  local win size
  win=$(xdotool search --pid "$app" --name '^ Pendrava$' | head -n 1)
  [ -n "$win" ] || return 1
  size=$(xwininfo -id "$win" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd x)
  [ "$size" != 812x626 ] || return 1
  xwininfo -id "$win" -tree | grep -q 'Parent window id: .*(the root window)' && return 1
  echo "$size"
}

# Closes the program as a session end does (it saves like closing its window) and reads what it stored.
stop() {
  kill -TERM "$app"
  wait_for ended "$app" || fail "start $1: the program did not end"
  status=0; wait "$app" || status=$?
  [ $status -eq 0 ] || fail "start $1: exit code $status"
  [ ! -s "$test_log" ] || fail "start $1: the program printed: $(cat "$test_log")"
  stored=$(tr -d '\r' < "$settings" | sed -n 's/^FormMain\(Left\|Top\|Width\|Height\)=//p' | paste -sd ' ')
}

# ---- five starts in a row, the first without a settings file --------------------------------------
sizes=()
places=()
shown=()
for run in 1 2 3 4 5; do
  start $run
  if [ $run -eq 1 ]; then
    # Each type with its own bytes: an SVG document and a PNG, not a bitmap under another name.
    paste_type image/svg+xml > "$work/graph.svg"
    paste_type image/png > "$work/graph.png"
    head -c 300 "$work/graph.svg" | grep -q '<svg' || fail "image/svg+xml is no SVG: $(file -b "$work/graph.svg")"
    [ "$(head -c 8 "$work/graph.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
      fail "image/png is no PNG: $(file -b "$work/graph.png")"
  fi
  if [ "$mode" = x11 ]; then
    wait_for shown_size || fail "start $run: the window did not take its stored size"
    shown+=("$(shown_size)")
  fi
  stop $run
  read -r left top width height <<<"$stored"
  sizes+=("${width}x$height")
  places+=("$left,$top")
done
echo "$test_name: stored sizes ${sizes[*]}, places ${places[*]}${shown:+, shown ${shown[*]}}"
# The default size, 800 x 600, unless the frame leaves the client area too little height for the
# measurements panel at its tallest: then the first start is taller, and later starts keep that.
read -r first_width first_height <<<"${sizes[0]/x/ }"
[ "$first_width" = 800 ] && [ "$first_height" -ge 600 ] || fail "a first start stored ${sizes[0]}, not 800x600"
for run in 0 1 2 3 4; do
  [ "${sizes[$run]}" = "${sizes[0]}" ] || fail "the stored size changed: ${sizes[*]}"
  [ "${shown[$run]:-}" = "${shown[0]:-}" ] || fail "the size shown changed: ${shown[*]}"
  # From the second start on, the window stands where it was stored.
  [ $run -lt 2 ] || [ "${places[$run]}" = "${places[1]}" ] || fail "the stored place moved: ${places[*]}"
done

if [ "$mode" = wayland ]; then
  # The first start stored the centred place of an 800 x 600 window on weston's 1200 x 900 output.
  [ "${places[0]}" = 200,150 ] || fail "a first start stored ${places[0]}, not the centred 200,150"
  # A stored place is kept as it is.
  # The measurements panel hidden: the window may be as low as that.
  printf '[FormMain]\r\nFormMainLeft=40\r\nFormMainTop=30\r\nFormMainWidth=700\r\nFormMainHeight=500\r\n\r\n[Measurements]\r\nVisible=0\r\n' > "$settings"
  start kept
  stop kept
  [ "$stored" = "40 30 700 500" ] || fail "the stored placement was not kept: $stored"
fi
echo "$test_name: passed"
