#!/usr/bin/env bash
# Times one full command-line invocation (the SVG, the PNG and the CSV of a run of 200 000 steps)
# against the Python peer (scipy's solve_ivp and matplotlib writing a PNG of the same run), both in
# the same run of bench_cli_invocation. The peer's Debian packages are installed here when missing;
# the build and the tests do not need them. Arguments go to the benchmark program
# (e.g. --benchmark_filter=InvocationRatio).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
missing=()
for p in python3 python3-scipy python3-matplotlib; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "cli_invocation: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pendrava bench_cli_invocation
# Debian's interpreter, which has the packages above (another python3 may come first on the PATH).
PENDRAVA_PEER_PYTHON=/usr/bin/python3 build/bench/bench_cli_invocation "$@"
