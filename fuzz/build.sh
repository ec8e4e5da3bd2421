#!/usr/bin/env bash
# Builds the libFuzzer targets (not part of the CMake build) into build-fuzz/, with AddressSanitizer
# and UBSan. Needs clang and its runtime libraries (scripts/bootstrap installs them).
#   fuzz/build.sh              build every target
#   fuzz/build.sh NAME...      build the named ones (number_format, settings_file, key_filter,
#                              recalculation, locale_gate)
#   fuzz/run.sh SECONDS        build and run every target for that long each
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/build-fuzz"
mkdir -p "$out"
# Every formula rounds where it is written, as in the program's own build.
flags=(-std=c++20 -g -O1 -Wall -Wextra -fPIC -ffp-contract=off -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$repo")
qt() { pkg-config --cflags --libs "$@"; }

build() {
  local name="$1"; shift
  # shellcheck disable=SC2068
  clang++ "${flags[@]}" "$@" -o "$out/${name}_fuzz"
  echo "built $out/${name}_fuzz"
}

platform=("$repo/platform/NumberFormat.cpp" "$repo/platform/Locale.cpp" "$repo/platform/Sound.cpp"
          "$repo/platform/MessageBox.cpp")

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(number_format settings_file key_filter recalculation locale_gate)
for target in "${targets[@]}"; do
  case "$target" in
    number_format)
      build number_format "$repo/fuzz/NumberFormatFuzz.cpp" "$repo/platform/NumberFormat.cpp" ;;
    settings_file)
      # shellcheck disable=SC2046
      build settings_file "$repo/fuzz/SettingsFileFuzz.cpp" "$repo/settings/Settings.cpp" "$repo/settings/IniFile.cpp" \
        "$repo/simulation/Oscillator.cpp" "${platform[@]}" $(qt Qt6Gui) ;;
    key_filter)
      # shellcheck disable=SC2046
      build key_filter "$repo/fuzz/KeyFilterFuzz.cpp" "$repo/mainwindow/KeyFilter.cpp" "$repo/mainwindow/Controls.cpp" \
        "$repo/mainwindow/SystemColours.cpp" \
        $(qt Qt6Widgets) ;;
    recalculation)
      build recalculation "$repo/fuzz/RecalculationFuzz.cpp" "$repo"/simulation/*.cpp "$repo"/graph/*.cpp "${platform[@]}" ;;
    locale_gate)
      # shellcheck disable=SC2046
      build locale_gate "$repo/fuzz/LocaleGateFuzz.cpp" "$repo/app/LocaleGate.cpp" "$repo/platform/qt/SystemLocale.cpp" \
        "${platform[@]}" $(qt Qt6Core) ;;
    *) echo "fuzz/build.sh: no target $target" >&2; exit 2 ;;
  esac
done
