#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time from the committed seed
# corpus. A crash leaves its input in build-fuzz/ and fails the run. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in macro keys; do
  mkdir -p "$work/$target"
  echo "fuzz_$target: ${seconds}s"
  (cd build-fuzz && ./fuzz_"$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work/$target" "../fuzz/corpus/$target" 2>&1 | grep -E '^(Done|stat::number_of_executed_units|==|SUMMARY)' )
done
