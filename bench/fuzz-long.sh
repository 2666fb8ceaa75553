#!/usr/bin/env bash
# Runs every fuzzer for longer than the test run does and reports, per target, the executions,
# the coverage reached (edges), the corpus size and whether it found anything. The corpus
# grows in build/fuzz/tests/fuzz/<target>_corpus, never in the seeds; a finding is left there as
# <target>-crash-… (or -leak-, -timeout-) to be turned into a seed and a fix.
#   bench/fuzz-long.sh [seconds per target, default 300] [target…, default all]
# FUZZ_RUNS=N stops each target after N executions if that comes first.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
build=build/fuzz
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNDRAX_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTUNDRAX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzzers >/dev/null
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for f in "$build"/tests/fuzz/*_fuzzer; do targets+=("$(basename "$f" _fuzzer)"); done
fi
printf '%-12s %12s %8s %8s  %s\n' target executions edges corpus finding
for t in "${targets[@]}"; do
  dir="$build/tests/fuzz"
  mkdir -p "$dir/${t}_corpus"
  log=$(mktemp)
  status=ok
  "$dir/${t}_fuzzer" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/$t-" -print_final_stats=1 "$dir/${t}_corpus" \
    "tests/fuzz/corpus/$t" >"$log" 2>&1 || status="FOUND (see $log)"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
  corpus=$(find "$dir/${t}_corpus" -type f | wc -l)
  printf '%-12s %12s %8s %8s  %s\n' "$t" "$runs" "$edges" "$corpus" "$status"
  [[ $status == ok ]] && rm -f "$log"
done
