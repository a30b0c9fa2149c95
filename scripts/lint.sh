#!/usr/bin/env bash
# The format check and clang-tidy over src/ and tools/ (.clang-format, .clang-tidy). Uses the compile
# commands of BUILD_DIR: by default the dev preset's build-dev when it exists (the everyday loop's
# folder, so nothing is configured or built twice), else build; configured if it is not. The web
# backend is left to the format check: its sources need the Emscripten headers.
#
#   scripts/lint.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ge 1 ]]; then
  build=$1
elif [[ -d build-dev ]]; then
  build=build-dev
else
  build=build
fi
for tool in clang-format clang-tidy python3; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is not installed (scripts/setup.sh --tests)" >&2; exit 1; }
done
if [[ ! -f "$build/compile_commands.json" ]]; then
  case $build in
    build-dev) cmake --preset dev >/dev/null ;;
    build) cmake --preset default >/dev/null ;;
    *) cmake -S . -B "$build" >/dev/null ;;
  esac
fi
# The generated sources (font, window icon) must exist for clang-tidy to read the files that use them.
cmake --build "$build" -j"$(nproc)" >/dev/null

mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h')
status=0
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "lint: formatting differs from .clang-format (clang-format -i FILE... mends it)" >&2
  status=1
fi
# Includes run downward only, folder by folder, as the table of docs/architecture.md lists them: the one
# list of what each folder may include (scripts/include_order.py --print shows it as read).
if ! python3 scripts/include_order.py; then
  status=1
fi
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$' | grep -v '^src/platform/web/')
if ! printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null; then
  echo "lint: clang-tidy found problems" >&2
  status=1
fi
[[ $status -eq 0 ]] && echo "lint: clean (${#sources[@]} files formatted, ${#units[@]} units checked)"
exit $status
