#!/usr/bin/env bash
# Builds the libFuzzer targets (not part of the CMake build) into build-fuzz/.
#   fuzz/build.sh                  build
#   build-fuzz/number_format_fuzz -max_total_time=60    run one
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/build-fuzz"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined -I"$repo")
clang++ "${flags[@]}" "$repo/fuzz/NumberFormatFuzz.cpp" "$repo/platform/NumberFormat.cpp" -o "$out/number_format_fuzz"
echo "built $out/number_format_fuzz"
