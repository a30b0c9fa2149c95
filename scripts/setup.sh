#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (only those that are missing),
# then configures and builds. Usage: scripts/setup.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."

# The X11 window's libraries (xcb with MIT-SHM and XKB, the X keymap through libxkbcommon-x11); the Wayland
# window's libraries and protocol files; libdecor's plugin draws its frame where the compositor does not;
# ATK and its bridge for the accessibility module screen readers read the windows by.
packages=(build-essential cmake pkg-config libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxkbcommon-x11-dev libpng-dev
  unifont libwayland-dev wayland-protocols libxkbcommon-dev libdecor-0-dev libdecor-0-plugin-1-cairo libatk1.0-dev
  libatk-bridge2.0-dev)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format clang-tidy valgrind python3 xvfb xfonts-base xauth xdotool x11-apps x11-utils
    x11-xserver-utils libx11-6 libxtst6 tmux strace openbox xserver-xorg-core xserver-xorg-video-dummy sway grim libxkbcommon0 weston xwayland wtype imagemagick dpkg-dev desktop-file-utils groff-base lintian appstream librsvg2-bin x11-xkb-utils)
  # The desktops users run, headless: GNOME Shell and KWin, each on a private D-Bus (the system's Python
  # speaks it for their screenshot and input interfaces).
  packages+=(gnome-shell kwin-wayland dbus-daemon python3-dbus python3-gi libglib2.0-bin)
  # The windows under a screen reader: the accessibility buses, pyatspi to read the tree, Orca to speak it.
  # Orca reads the keyboard map with xkbcomp.
  packages+=(dbus at-spi2-core python3-pyatspi orca speech-dispatcher)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Playing needs neither GoogleTest nor Google Benchmark, so a plain set-up leaves them out of a new build;
# a build already configured keeps its choice (scripts/play.sh after --tests must not turn the tests off).
if [[ "${1:-}" == "--tests" ]]; then
  test_options=(-DCROSSNUMBER_TESTS=ON -DCROSSNUMBER_BENCHMARKS=ON)
elif [[ -f build/CMakeCache.txt ]]; then
  test_options=()
else
  test_options=(-DCROSSNUMBER_TESTS=OFF -DCROSSNUMBER_BENCHMARKS=OFF)
fi
cmake --preset default "${test_options[@]}"
cmake --build --preset default -j"$(nproc)"
