#!/usr/bin/env bash
# Builds the web page (build-web/site) and tests it: a whole run in headless Chromium compared frame by
# frame with the headless platform, by keys on a desktop and by taps on a phone, and the page's layout,
# offline copy, manifest and load failures (the browser's key table is a unit test of the native build);
# then the page as a screen reader meets it, its words compared with the headless run's text, the site
# served by Debian's nginx as docs/hosting.md configures it and as Debian's default does, a report
# of how soon the first frame shows (cold, on a slow phone, warm), and Lighthouse's scores as a phone and
# as a desktop.
# Installs what is missing first. Ends with the line "N passed, N failed" and a non-zero status on any
# failure.
#
#   scripts/web-test.sh
#   CROSSNUMBER_HOST_BUILD=/tmp/host scripts/web-test.sh   # the snapshot tool from another build folder
set -uo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo" || exit 1
# Debian's emscripten runs its JavaScript tools with the system's node modules.
export NODE_PATH=/usr/share/nodejs

passed=0
failed=0
skipped=0
summary() {
  if [ "$skipped" -gt 0 ]; then echo "$passed passed, $failed failed, $skipped skipped"; else echo "$passed passed, $failed failed"; fi
  [ "$failed" -eq 0 ]
}
die() {
  echo "web-test: $*" >&2
  failed=$((failed + 1))
  summary
  exit 1
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# --- what the build and the test need ---------------------------------------------------------------
packages=()
command -v emcc >/dev/null || packages+=(emscripten)
command -v terser >/dev/null || packages+=(terser)
command -v brotli >/dev/null || packages+=(brotli)
command -v chromium >/dev/null || command -v chromium-browser >/dev/null || packages+=(chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
command -v cmake >/dev/null || packages+=(cmake)
command -v c++ >/dev/null || packages+=(g++)
[ -f /usr/include/png.h ] || packages+=(libpng-dev)
[ -f /usr/share/unifont/unifont.hex ] || packages+=(unifont)
# Debian's nginx and its brotli_static module, for the hosting test (it runs its own nginx on a loopback
# port); the system's service is kept from starting when it is installed here, and from starting at boot.
nginx_new=no
[ -x /usr/sbin/nginx ] || { packages+=(nginx); nginx_new=yes; }
[ -f /usr/lib/nginx/modules/ngx_http_brotli_static_module.so ] || packages+=(libnginx-mod-http-brotli-static)
if [ ${#packages[@]} -gt 0 ]; then
  echo "== installing ${packages[*]}"
  as_root apt-get update -qq || die "apt-get update failed"
  no_start=
  if [ "$nginx_new" = yes ] && [ ! -e /usr/sbin/policy-rc.d ]; then
    no_start=/usr/sbin/policy-rc.d
    printf '#!/bin/sh\nexit 101\n' | as_root tee "$no_start" >/dev/null && as_root chmod 755 "$no_start"
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}"
  installed=$?
  [ -z "$no_start" ] || as_root rm -f "$no_start"
  [ "$installed" -eq 0 ] || die "could not install ${packages[*]}"
  if [ "$nginx_new" = yes ] && command -v systemctl >/dev/null; then
    as_root systemctl disable --now nginx >/dev/null 2>&1 || true
  fi
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  echo "== npm ci in tests/web"
  (cd tests/web && npm ci --no-audit --no-fund) || die "npm ci failed"
fi

# --- the page ---------------------------------------------------------------------------------------
echo "== building the web page"
if [ ! -f build-web/CMakeCache.txt ]; then
  cmake --preset web >/dev/null || die "configuring the web build failed"
fi
cmake --build --preset web -j "$(nproc)" || die "the web build failed"

site=build-web/site
site_files=(index.html page.css page.js picture.js keys.js series.js a11y.js pointer.js aids.js crossnumber.js crossnumber.wasm manifest.json
            sw.js icon-32.png icon-192.png icon-512.png icon-maskable-192.png)
total=0
total_br=0
total_gz=0
# A file's size as sent: its compressed copy where the build made one, else the file.
sent_size() { if [ -f "$1" ]; then stat -c %s "$1"; else stat -c %s "$2"; fi; }
echo "== sizes (as they are, and sent with brotli / gzip)"
for file in "${site_files[@]}"; do
  [ -f "$site/$file" ] || die "$site/$file was not built"
  size=$(stat -c %s "$site/$file")
  br=$(sent_size "$site/$file.br" "$site/$file")
  gz=$(sent_size "$site/$file.gz" "$site/$file")
  total=$((total + size))
  total_br=$((total_br + br))
  total_gz=$((total_gz + gz))
  printf '  %-18s %7d bytes (%d KB), sent %6d / %6d\n' "$file" "$size" $(((size + 1023) / 1024)) "$br" "$gz"
done
wasm=$(stat -c %s "$site/crossnumber.wasm")
printf '  %-18s %7d bytes (%d KB), sent %6d / %6d\n' "all ${#site_files[@]} files" "$total" $(((total + 1023) / 1024)) \
  "$total_br" "$total_gz"
[ "$wasm" -lt $((100 * 1024)) ] || echo "  note: crossnumber.wasm is over its 100 KB goal"
[ "$total" -le $((170 * 1024)) ] || echo "  note: the site is over its 170 KB goal"

# --- the host snapshot tool -------------------------------------------------------------------------
host=${CROSSNUMBER_HOST_BUILD:-}
if [ -z "$host" ]; then
  host=build
  [ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null || die "configuring the host build failed"
  cmake --build --preset default --target crossnumber-snapshot || die "building crossnumber-snapshot failed"
else
  [ -f "$host/CMakeCache.txt" ] || cmake -S . -B "$host" >/dev/null || die "configuring $host failed"
  cmake --build "$host" --target crossnumber-snapshot || die "building crossnumber-snapshot failed"
fi

# --- the page in the browser --------------------------------------------------------------------------
echo "== the page in headless Chromium"
export CROSSNUMBER_SITE="$repo/$site"
export CROSSNUMBER_SNAPSHOT="$repo/$host/crossnumber-snapshot"
export CROSSNUMBER_WEB_OUT="$repo/build-web/test-output"
[[ $host == /* ]] && export CROSSNUMBER_SNAPSHOT="$host/crossnumber-snapshot"
output=$(cd tests/web && node --test --test-reporter=tap frames.test.mjs touch.test.mjs offline.test.mjs headers.test.mjs series.test.mjs \
                                       layout.test.mjs a11y.test.mjs aids.test.mjs hosting.test.mjs 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  # The hosting test's figures (nginx: bytes sent, first frames) are its diagnostics.
  echo "$output" | grep -E '^(not )?ok |^# (pass|fail|skipped|cancelled) |^# (documented configuration|Debian)' || true
else
  echo "$output" | grep -vE '^ *(TAP version|# Subtest|duration_ms|type:|\.\.\.|---|1\.\.)' || true
fi
ok=$(echo "$output" | sed -n 's/^# pass \([0-9]*\)$/\1/p' | tail -1)
bad=$(echo "$output" | sed -n 's/^# fail \([0-9]*\)$/\1/p' | tail -1)
cancelled=$(echo "$output" | sed -n 's/^# cancelled \([0-9]*\)$/\1/p' | tail -1)
skipped=$(echo "$output" | sed -n 's/^# skipped \([0-9]*\)$/\1/p' | tail -1)
passed=$((passed + ${ok:-0}))
failed=$((failed + ${bad:-0} + ${cancelled:-0}))
skipped=${skipped:-0}
if [ "$status" -ne 0 ] && [ "${bad:-0}" -eq 0 ] && [ "${cancelled:-0}" -eq 0 ]; then
  echo "$output" | tail -40
  failed=$((failed + 1))
fi
# --- how soon the first frame shows: a report (medians of 3), not a test ------------------------------
echo "== the first frame"
(cd tests/web && CHROMIUM=$(command -v chromium || command -v chromium-browser) node firstframe.mjs "$repo/$site" 3) ||
  echo "  note: the first-frame report did not finish"

# --- Lighthouse, as a phone and as a desktop, with the machine's chromium ------------------------------
echo "== Lighthouse"
chrome_path=$(command -v chromium || command -v chromium-browser)
if (cd tests/web && CHROME_PATH="$chrome_path" node lighthouse.mjs "$repo/$site" "$CROSSNUMBER_WEB_OUT"); then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi
echo "  the reports: build-web/test-output/lighthouse-mobile.html, lighthouse-desktop.html"

echo "  the puzzle screen as the browser shows it: build-web/test-output/puzzle-screen.png"
echo "  on a phone: build-web/test-output/phone-portrait.png, phone-landscape.png (and -end.png)"
echo "  at each scale: build-web/test-output/screen-WIDTHxHEIGHT@RATIO.png"
echo "  sideways with the hint, the end at 320x480: build-web/test-output/layout-*-hint.png, layout-320x480@2-end.png"

summary
