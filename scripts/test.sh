#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the sanitizer builds of the suite (with the
# real-window cases about hostile X clients and signals, and the Wayland window's main path), the fuzz
# targets for a bounded time, then the whole suite (unit, scripted and real-window tests, the Wayland
# window's main path under valgrind among them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests

echo "== Format and clang-tidy"
scripts/lint.sh build

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

echo "== ThreadSanitizer build of the game, in the real-window cases about signals"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$(nproc)"
ctest --preset tsan

echo "== Fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

echo "== The Debian package"
scripts/check-deb.sh build

echo "== The web build in headless Chromium"
scripts/web-test.sh

echo "== Start-up, idle cost and memory of the real window (a report, not a test)"
scripts/measure.sh build || echo "measure.sh could not run"

echo "== The whole suite"
ctest --preset default -j"$(nproc)"
