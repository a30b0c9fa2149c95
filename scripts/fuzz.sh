#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them from the committed seed corpus.
#   scripts/fuzz.sh [SECONDS]  each target on one core for a bounded time (default 60 s)
#   scripts/fuzz.sh --long     each target on FUZZ_JOBS cores (default: all) until 10 M macro, 1 M
#                              key-stream, 10 M Wayland keyboard, 100 M window-size and 10 M
#                              saved-progress executions, then merges the inputs that add coverage into
#                              fuzz/corpus/ and prints the figures
# A crash, hang, leak or memory blow-up, or a result the target's reference model disagrees with, leaves
# its input in build-fuzz/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=short
seconds=60
if [[ ${1:-} == --long ]]; then
  mode=long
elif [[ -n ${1:-} ]]; then
  seconds=$1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limits=(-timeout=5 -rss_limit_mb=2048)
# The longest input each target is given. Every edge of the macro interpreter and of the drawing under it
# is reached by macros far shorter than 128 bytes (over 5 minutes on one core a run capped there reaches
# the edges of one left to grow to 1,065 bytes), and a longer macro only draws and fills more, which made
# the uncapped target fall to 1,400 runs a second. A key stream of 96 bytes holds the 3 that choose how it
# is played and which puzzle, 40 solution views (a "/" and a Space each) and 13 keys besides, so a fault
# that shows only after dozens of views is within reach; a pointer press takes 4 bytes, so pressing and
# filling all 12 hidden cells fits too. Over 5 minutes on one core it settles near 700
# runs a second (at 128 bytes near 500): the time goes to the game's own printing, some 600 characters of
# 128 pixels each for every solution view and the board after it, in the sanitized build.
# A Wayland keyboard's events take 1 to 5 bytes and a made keymap of eight keys some 40: 256 bytes hold
# a few keymaps and dozens of keys and repeats between them. Over 5 minutes on one core it runs near 2,800
# inputs a second.
# The window's size arithmetic reads 25 bytes (four sizes and scales, a flag, the output's mode).
declare -A maxLen=([macro]=128 [keys]=96 [wayland_keyboard]=256 [wayland_layout]=32 [progress]=4096)
# The Wayland keyboard's target is built only where libxkbcommon is.
targets=(macro keys progress)
[[ -x build-fuzz/fuzz_wayland_keyboard ]] && targets+=(wayland_keyboard)
targets+=(wayland_layout)

if [[ $mode == short ]]; then
  for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    echo "fuzz_$target: ${seconds}s"
    (cd build-fuzz && ./fuzz_"$target" -max_total_time="$seconds" -max_len="${maxLen[$target]}" "${limits[@]}" \
      -print_final_stats=1 "$work/$target" "../fuzz/corpus/$target" 2>&1 |
      grep -E '^(Done|stat::number_of_executed_units|==|SUMMARY|fuzz_)' )
  done
  exit 0
fi

jobs=${FUZZ_JOBS:-$(nproc)}
count() { find "$found" -name "$1-*" | wc -l; }
declare -A runs=([macro]=10000000 [keys]=1000000 [wayland_keyboard]=10000000 [wayland_layout]=100000000
  [progress]=10000000)
failed=0
for target in "${targets[@]}"; do
  found="build-fuzz/long-$target"  # the failing inputs of this run
  rm -rf "$found"
  mkdir -p "$work/$target" "$found"
  echo "fuzz_$target: ${runs[$target]} executions on $jobs cores"
  # Every failure is kept and counted, and the run goes on to its total.
  (cd build-fuzz && ./fuzz_"$target" -fork="$jobs" -runs="${runs[$target]}" -max_len="${maxLen[$target]}" \
    "${limits[@]}" -ignore_crashes=1 \
    -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="long-$target/" "$work/$target" "../fuzz/corpus/$target") \
    >"$work/$target.log" 2>&1 || true
  # The fork parent's last line holds the executions of every finished job and its failure counts.
  last=$(grep -E '^#[0-9]+: cov:' "$work/$target.log" | tail -n 1)
  executed=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
  executed=${executed:-0}
  seconds_taken=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$last")
  crashes=$(count crash) leaks=$(count leak) hangs=$(count timeout) ooms=$(count oom)
  grep -E 'ERROR:|runtime error:|^fuzz_' "$work/$target.log" | sort -u | head -n 20 || true
  # Only inputs that reach code the committed corpus does not join it (edges, not hit counts: that keeps
  # the corpus small).
  (cd build-fuzz && ./fuzz_"$target" -merge=1 -use_counters=0 "${limits[@]}" "../fuzz/corpus/$target" "$work/$target") \
    >"$work/$target-merge.log" 2>&1 || { echo "fuzz_$target: the merge failed"; failed=1; }
  added=$(grep -oE 'MERGE-OUTER: [0-9]+ new files' "$work/$target-merge.log" | grep -oE '[0-9]+' || echo 0)
  echo "fuzz_$target: $executed executions in ${seconds_taken}s; crashes $crashes, hangs $hangs, leaks $leaks," \
    "out of memory $ooms (libFuzzer's $(grep -oE 'oom/timeout/crash: [0-9/]+' <<<"$last")); corpus +$added inputs"
  if ((crashes + leaks + hangs + ooms > 0)); then
    echo "fuzz_$target: failing inputs in $found/"
    failed=1
  fi
  if ((executed < runs[$target])); then
    echo "fuzz_$target: stopped short of ${runs[$target]} executions"
    failed=1
  fi
done
exit "$failed"
