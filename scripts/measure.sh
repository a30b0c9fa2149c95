#!/usr/bin/env bash
# Measures the real game window under Xvfb beside a bare xcb window: time to the first title frame, idle
# CPU and wake-ups on the puzzle screen, peak resident memory, how long a fullscreen toggle holds up the
# keys behind it; then the first frame, wake-ups, idle CPU, memory at scale 1 and 2 and key to frame on a
# Wayland desktop without X (headless sway, when it is installed) beside a bare wl_shm window; medians of
# 3 runs; and the start with --aids and a saved puzzle beside the plain start. A report: it exits 0
# whatever the figures, and non-zero only when it cannot run at all (no Xvfb, no build). The Wayland
# output is 1024x768 unless --wayland-output gives another mode: the Wayland window's memory grows with
# the output's size.
#
#   scripts/measure.sh [BUILD_DIR] [--wayland-output WxH] [-- options of tools/measure_window.py, e.g. --runs 3 --seconds 2]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
wayland_options=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
  case $1 in
    --wayland-output)
      wayland_options=(--output "${2:?--wayland-output takes WxH}")
      shift 2
      ;;
    *)
      build=$1
      shift
      ;;
  esac
done
[[ "${1:-}" == "--" ]] && shift

for tool in Xvfb python3 cmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "measure: $tool is not installed (scripts/setup.sh --tests installs it)" >&2
    exit 1
  fi
done
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  echo "measure: $build is not a configured build directory (run scripts/setup.sh first)" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target crossnumber crossnumber-snapshot bare-xcb-window bare-wl-window >/dev/null

python3 tools/measure_window.py --game "$build/crossnumber" --snapshot "$build/crossnumber-snapshot" \
  --bare "$build/bare-xcb-window" "$@"
echo
python3 tools/measure_aids.py --game "$build/crossnumber" --snapshot "$build/crossnumber-snapshot" "$@" ||
  echo "measure: the start with the aids could not be measured" >&2
echo
if command -v sway >/dev/null && command -v grim >/dev/null; then
  python3 tools/measure_wayland.py --game "$build/crossnumber" --snapshot "$build/crossnumber-snapshot" \
    --bare "$build/bare-wl-window" "${wayland_options[@]}" "$@" || echo "measure: the Wayland figures could not be taken" >&2
else
  echo "measure: sway or grim is not installed, no Wayland figures (scripts/setup.sh --tests installs them)"
fi
