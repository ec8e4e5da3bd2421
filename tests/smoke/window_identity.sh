#!/usr/bin/env bash
# The window as a task bar sees it: its _NET_WM_ICON holds the program's icon in the sizes from 16 to
# 128 px, the 48 px one the same picture as the scalable icon rendered at that size, and its WM_CLASS
# is the StartupWMClass of the desktop entry, whose Icon names that icon.
#   window_identity.sh <pendrava executable> <desktop entry> <scalable icon>
set -euo pipefail
exe=$(readlink -f "$1")
desktop=$(readlink -f "$2")
svg=$(readlink -f "$3")
if [ -z "${IDENTITY_INSIDE_X:-}" ]; then
  export IDENTITY_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$exe" "$desktop" "$svg"
fi

work=$(mktemp -d)
test_name=window_identity
source "$(dirname "$(readlink -f "$0")")/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
unset APPDATA

entry() { sed -n "s/^$1=//p" "$desktop"; }
id=$(basename "$desktop" .desktop)
[ "$(entry Icon)" = "$id" ] || fail "the desktop entry's Icon is '$(entry Icon)', not '$id'"
[ "$(basename "$svg" .svg)" = "$id" ] || fail "the scalable icon is not named after '$id'"

"$exe" >"$work/out.log" 2>&1 &
for _ in $(seq 1 300); do
  win=$(xdotool search --name '^ Pendrava$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "${win:-}" ] || fail "the window did not appear: $(cat "$work/out.log")"

wm_class=$(xprop -id "$win" WM_CLASS | sed 's/^WM_CLASS(STRING) = //')
[ "$wm_class" = "\"$(entry StartupWMClass)\", \"$(entry StartupWMClass)\"" ] ||
  fail "WM_CLASS is $wm_class, the desktop entry's StartupWMClass '$(entry StartupWMClass)'"

# _NET_WM_ICON is a run of icons, each its width, its height and then its pixels as ARGB numbers.
xprop -id "$win" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n' > "$work/icon.txt"
[ "$(head -c 1 "$work/icon.txt")" != "" ] && grep -qv '[^0-9]' "$work/icon.txt" || fail "the window has no _NET_WM_ICON"
# The sizes in order, and the 48 px icon as a plain PPM over black (the alpha applied to each colour).
awk -v sizes="$work/sizes.txt" -v ppm="$work/window-48.ppm" '
  { v[NR] = $1 }
  END {
    i = 1
    while (i <= NR) {
      w = v[i]; h = v[i + 1]; i += 2
      printf "%dx%d\n", w, h > sizes
      if (w == 48 && h == 48) {
        print "P3\n48 48\n255" > ppm
        for (p = 0; p < w * h; p++) {
          c = v[i + p]; a = int(c / 16777216) % 256
          r = int(c / 65536) % 256; g = int(c / 256) % 256; b = c % 256
          printf "%d %d %d\n", int(r * a / 255 + 0.5), int(g * a / 255 + 0.5), int(b * a / 255 + 0.5) > ppm
        }
      }
      i += w * h
    }
  }' "$work/icon.txt"
[ "$(tr '\n' ' ' < "$work/sizes.txt")" = "16x16 32x32 48x48 64x64 128x128 " ] ||
  fail "the window's icon sizes are $(tr '\n' ' ' < "$work/sizes.txt")"

rsvg-convert --width=48 --height=48 --format=png --output="$work/svg-48.png" "$svg"
convert "$work/svg-48.png" -background black -flatten "$work/svg-48.ppm"
# Rounding of the alpha aside, every pixel is the same.
differing=$(compare -metric AE -fuzz 2% "$work/window-48.ppm" "$work/svg-48.ppm" null: 2>&1) || true
[ "$differing" = "0" ] || fail "the window's 48 px icon differs from the scalable icon in $differing pixels"
echo "window_identity: passed"
