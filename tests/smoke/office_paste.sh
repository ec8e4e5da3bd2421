#!/usr/bin/env bash
# What LibreOffice Writer makes of the copy: the program copies its graph with Ctrl+Ins, a Writer with a
# private profile on the same X server pastes it (through UNO, as Ctrl+V) and saves the document; the
# picture embedded there must be a vector (the offered EMF, which Writer takes from the RTF document,
# or its own metafile made from it), not a bitmap, and its frame must measure the graph's size on the screen (the PNG's pixels at 96 dpi)
# within half a millimetre. Runs under with_window_manager.sh.
#   office_paste.sh <path of the pendrava executable>
set -euo pipefail
exe=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
test_name="office paste" test_log=$work/out.log
source "$here/../support/x_helpers.sh"
trap 'end_jobs; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
unset APPDATA
# Debian's own Python carries the UNO bridge, whatever python3 comes first on the PATH.
python=/usr/bin/python3
command -v soffice >/dev/null || fail "no LibreOffice (libreoffice-writer)"
"$python" -c 'import uno' || fail "no UNO bridge for $python (python3-uno)"
emf_type='application/x-openoffice-emf;windows_formatname="Image EMF"'

"$exe" >"$test_log" 2>&1 &
app=$!
wait_for shown "$app" || fail "the window did not appear"
win=$(xdotool search --pid "$app" --name '^ Pendrava$' | head -n 1)
copied() {
  xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+Insert
  xclip -selection clipboard -t TARGETS -o | grep -qxF "$emf_type"
}
wait_for copied || fail "the clipboard lacks the EMF: $(xclip -selection clipboard -t TARGETS -o 2>&1)"
xclip -selection clipboard -t image/png -o > "$work/graph.png"
read -r png_width png_height < <("$python" -c '
import struct, sys
data = open(sys.argv[1], "rb").read(24)
print(*struct.unpack(">II", data[16:24]))' "$work/graph.png")

soffice -env:UserInstallation="file://$work/office" --norestore --nologo --nodefault --nolockcheck \
  --accept="pipe,name=pendrava-office-$$;urp;" >"$work/office.log" 2>&1 &
office=$!
result=$(timeout 50 "$python" "$here/office_paste.py" "pipe,name=pendrava-office-$$" "$work/pasted.odt") ||
  fail "the paste into Writer did not finish: $(tail -n 5 "$work/office.log")"
wait_for ended "$office" || kill "$office" 2>/dev/null || true
echo "$test_name: the ${png_width}x$png_height graph pasted as $result"

"$python" - "$result" "$png_width" "$png_height" <<'PY' || exit 1
import json, sys
frames = json.loads(sys.argv[1])["frames"]
width_px, height_px = int(sys.argv[2]), int(sys.argv[3])
def centimetres(length):
    units = {"cm": 1.0, "mm": 0.1, "in": 2.54, "pt": 2.54 / 72}
    for unit, factor in units.items():
        if length.endswith(unit):
            return float(length[: -len(unit)]) * factor
    raise SystemExit("office paste: a length without a unit: " + length)
if len(frames) != 1:
    raise SystemExit(f"office paste: {len(frames)} pictures in the document, not one")
frame = frames[0]
# LibreOffice's own metafile, or an EMF or WMF kept as it came: each a vector.
if frame["media_type"] not in ("image/x-svm", "image/x-emf", "image/emf", "image/x-wmf", "image/wmf"):
    raise SystemExit(f"office paste: the picture is no vector but {frame['media_type'] or 'unknown'} ({frame['href']})")
expected = (width_px / 96 * 2.54, height_px / 96 * 2.54)
got = (centimetres(frame["width"]), centimetres(frame["height"]))
if any(abs(g - e) > 0.05 for g, e in zip(got, expected)):
    raise SystemExit("office paste: the picture measures %.3f x %.3f cm, not %.3f x %.3f cm" % (got + expected))
print("office paste: a %s picture of %.3f x %.3f cm" % ((frame["media_type"],) + got))
PY
