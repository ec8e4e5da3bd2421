#!/usr/bin/env bash
# Builds every fuzz target and runs each for the given number of seconds (default 60), one after the
# other, starting from its committed seeds in fuzz/corpus/<target>/. What a run finds grows a working
# corpus in build-fuzz/corpus/<target>/; the seeds are never written. A crash, a sanitizer report, a
# leak, a time-out (one input taking more than 25 s) or running out of memory fails the script; the
# input that did it is left in build-fuzz/.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(number_format settings_file key_filter recalculation locale_gate)

bash "$repo/scripts/bootstrap"
bash "$repo/fuzz/build.sh" "${targets[@]}"
out="$repo/build-fuzz"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/fuzz/lsan.supp:print_suppressions=0"
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  echo "fuzz: $target for ${seconds}s"
  # -timeout bounds one input; the extra minute of the outer timeout catches a run that hangs outright.
  timeout --kill-after=10 "$((seconds + 60))" \
    "$out/${target}_fuzz" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$out/${target}-" "$out/corpus/$target" "$repo/fuzz/corpus/$target" \
      >"$out/$target.log" 2>&1 || { tail -n 60 "$out/$target.log"; echo "fuzz: $target FAILED" >&2; exit 1; }
  grep -E '^(#[0-9]+[[:space:]]+DONE|Done [0-9]+ runs)|stat::number_of_executed_units|cov:' "$out/$target.log" | tail -n 3
done
echo "fuzz: every target ran ${seconds}s without a finding"
