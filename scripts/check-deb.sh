#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it the way an installer and a packager would meet it:
# its control fields, its file list, lintian's verdict, and the files themselves unpacked into a scratch
# root (desktop entry, AppStream metadata, icons, changelog, manual page, and the game: hardened and
# stripped, answering --help and --version, and failing cleanly with no display).
# Usage: scripts/check-deb.sh [BUILD_DIR]     (default: build; configured here if it is not yet)
# Needs dpkg-dev (dpkg-shlibdeps, for the Depends line); uses lintian, appstream, librsvg2-bin,
# desktop-file-utils and groff-base when they are installed and says so when they are not.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
build=${1:-build}

passed=0
failed=0
skipped=0
pass() {
  echo "ok: $1"
  passed=$((passed + 1))
}
fail() {
  echo "FAILED: $1"
  failed=$((failed + 1))
}
skip() {
  echo "skipped: $1"
  skipped=$((skipped + 1))
}
# check DESCRIPTION COMMAND...: one pass or failure by the command's status.
check() {
  local description=$1
  shift
  if "$@"; then pass "$description"; else fail "$description"; fi
}
finish() {
  if ((skipped)); then
    echo "$passed passed, $failed failed, $skipped skipped"
  else
    echo "$passed passed, $failed failed"
  fi
  ((failed == 0))
  exit
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Build the package (the package target builds everything it installs first).
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" >"$scratch/configure.log" 2>&1 || {
    cat "$scratch/configure.log"
    fail "configure $build"
    finish
  }
fi
rm -f "$build"/crossnumber_*.deb
if ! cmake --build "$build" -j"$(nproc)" --target package >"$scratch/package.log" 2>&1; then
  tail -n 30 "$scratch/package.log"
  fail "build the package"
  finish
fi
debs=("$build"/crossnumber_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  fail "exactly one crossnumber_*.deb in $build (found: ${debs[*]})"
  finish
fi
deb=${debs[0]}
pass "package built: $deb"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is crossnumber" test "$(field Package)" = crossnumber
check "Section is games" test "$(field Section)" = games
check "Architecture is this machine's" test "$(field Architecture)" = "$(dpkg --print-architecture)"
check "Maintainer has a name and an example address" \
  grep -Eq '^[^<]*[[:alpha:]][^<]* <[^@>]+@example\.(com|org)>$' <<<"$(field Maintainer)"
description=$(field Description)
check "Description has a summary and a long text" test "$(wc -l <<<"$description")" -ge 3
check "Description lines fit in 80 columns" test "$(awk 'length > 79' <<<"$description" | wc -l)" -eq 0
depends=$(field Depends)
check "Depends names libxcb1 (got: $depends)" grep -Eq '(^|, )libxcb1( |,|$)' <<<"$depends"
check "Depends names libxkbcommon-x11-0 (got: $depends)" grep -Eq '(^|, )libxkbcommon-x11-0( |,|$)' <<<"$depends"
check "Depends names no SDL (got: $depends)" test "$(grep -c 'libsdl' <<<"$depends")" -eq 0
check "Depends names libdecor-0-0 (got: $depends)" grep -Eq '(^|, )libdecor-0-0( |,|$)' <<<"$depends"
recommends=$(field Recommends)
check "Recommends names libdecor's frame plugin (got: $recommends)" \
  grep -Eq '(^|, )libdecor-0-plugin-1-cairo( |,|$)' <<<"$recommends"

# apt can install it here: its dependencies resolve against this machine's package lists (a dry run).
if command -v apt-get >/dev/null; then
  check "apt-get would install the package" \
    grep -Eq '^Inst crossnumber |crossnumber is already the newest' <<<"$(apt-get install -s "$(realpath "$deb")" 2>&1)"
else
  skip "apt-get is not here to try the package's dependencies"
fi

# File list: what must be there, and everything owned by root.
dpkg-deb -c "$deb" >"$scratch/contents"
has() { grep -Eq " \./$1\$" "$scratch/contents"; }
check "usr/games/crossnumber is executable" grep -Eq '^-rwxr-xr-x .* \./usr/games/crossnumber$' "$scratch/contents"
check "desktop entry in usr/share/applications" has usr/share/applications/crossnumber.desktop
metainfo_path=usr/share/metainfo/org.example.crossnumber.metainfo.xml
check "AppStream metadata in usr/share/metainfo" has "${metainfo_path//./\\.}"
check "scalable icon" has usr/share/icons/hicolor/scalable/apps/crossnumber.svg
check "changelog in usr/share/doc/crossnumber" has usr/share/doc/crossnumber/changelog.Debian.gz
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  check "icon ${size}x${size}" has "usr/share/icons/hicolor/${size}x${size}/apps/crossnumber.png"
done
check "manual page in usr/share/man/man6" has 'usr/share/man/man6/crossnumber\.6(\.gz)?'
check "copyright in usr/share/doc/crossnumber" has usr/share/doc/crossnumber/copyright
check "every file owned by root" test "$(grep -vc ' root/root ' "$scratch/contents")" -eq 0

# What a Debian packager's checker says: no error and no warning, and none of the hints that the
# binary is unhardened or carries what stripping should have removed.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --display-info --pedantic "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err"
  status=$?
  sed 's/^/  lintian: /' "$scratch/lintian"
  check "lintian finds no error or warning (status $status)" test "$status" -eq 0
  check "lintian finds the binary hardened and stripped" \
    test "$(grep -Ec ' (hardening-no-[a-z-]+|binary-has-unneeded-section|unstripped-binary-or-object) ' \
      "$scratch/lintian")" -eq 0
else
  skip "lintian is not installed"
fi

# Unpack into a scratch root and look at the files themselves.
root=$scratch/root
if ! dpkg-deb -x "$deb" "$root"; then
  fail "unpack the package"
  finish
fi

desktop=$root/usr/share/applications/crossnumber.desktop
for line in "Name=The KELVANTRO Crossnumber" "Exec=crossnumber" "Icon=crossnumber" "Terminal=false" \
  "Categories=Game;LogicGame;" "Type=Application" "Actions=this-week;random;aids;"; do
  check "desktop entry has $line" grep -qxF "$line" "$desktop"
done
# The package's description tells of the series and names each menu action as the menu shows it.
check "Description names the weekly series" grep -qF "weekly series" <<<"$description"
while read -r action; do
  check "Description names the menu action \"$action\"" grep -qF "\"$action\"" <<<"$description"
done < <(sed -nE '/^\[Desktop Action /,/^$/s/^Name=//p' "$desktop")
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the entry" desktop-file-validate "$desktop"
else
  skip "desktop-file-validate (package desktop-file-utils) is not installed"
fi

# Each icon is a PNG of the size its folder names: the signature, then width and height in the header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in "${sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/crossnumber.png
  if [[ -f $icon && "$(od -An -tx1 -N8 "$icon" | tr -d ' ')" == 89504e470d0a1a0a ]]; then
    check "icon ${size}x${size} is ${size}x${size} pixels" test "$(png_size "$icon")" = "${size}x${size}"
  else
    fail "icon ${size}x${size} is a PNG file"
  fi
done

metainfo=$root/$metainfo_path
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validates the metadata" appstreamcli validate --no-net "$metainfo"
else
  skip "appstreamcli (package appstream) is not installed"
fi
for line in "<id>org.example.crossnumber</id>" '<launchable type="desktop-id">crossnumber.desktop</launchable>' \
  '<content_rating type="oars-1.1"/>' "<release version=\"$(field Version | sed 's/-[^-]*$//')\""; do
  check "metadata has $line" grep -qF "$line" "$metainfo"
done
# Each screenshot named in the metadata is one of the pictures in docs/screens.
while read -r screen; do
  check "screenshot $screen is in docs/screens" test -f "docs/screens/$screen"
done < <(sed -nE 's|.*<image[^>]*>[^<]*/([^/<]+)</image>.*|\1|p' "$metainfo")

svg=$root/usr/share/icons/hicolor/scalable/apps/crossnumber.svg
if command -v rsvg-convert >/dev/null; then
  if rsvg-convert -w 256 -h 256 "$svg" -o "$scratch/svg.png" 2>"$scratch/svg.err"; then
    check "the scalable icon draws at 256x256" test "$(png_size "$scratch/svg.png")" = 256x256
  else
    fail "rsvg-convert draws the scalable icon: $(head -c 200 "$scratch/svg.err")"
  fi
else
  check "the scalable icon is an SVG picture" grep -q '<svg ' "$svg"
fi

# The changelog's latest entry is this package's version.
changelog=$root/usr/share/doc/crossnumber/changelog.Debian.gz
check "changelog's latest entry is version $(field Version)" \
  test "$(zcat "$changelog" | head -n 1 | sed -nE 's/^crossnumber \(([^)]+)\).*/\1/p')" = "$(field Version)"

man_pages=("$root"/usr/share/man/man6/crossnumber.6*)
man_page=${man_pages[0]}
if [[ ! -f $man_page ]]; then
  fail "manual page present after unpacking"
elif command -v groff >/dev/null; then
  if [[ $man_page == *.gz ]]; then zcat "$man_page" >"$scratch/crossnumber.6"; else cp "$man_page" "$scratch/crossnumber.6"; fi
  # -P-cbou: plain text, without the overstrikes that make bold and underline.
  groff -man -Tutf8 -ww -P-cbou "$scratch/crossnumber.6" >"$scratch/man.txt" 2>"$scratch/man.warnings"
  check "manual page formats without warnings" test ! -s "$scratch/man.warnings"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" ENVIRONMENT FILES; do
    check "manual page has $heading" grep -q "^$heading" "$scratch/man.txt"
  done
else
  skip "manual page formatting (package groff-base) is not installed"
fi

game=$root/usr/games/crossnumber
# Beside the game only its two modules: the accessibility module, which the game loads when a screen
# reader is on, and the Wayland window's, loaded when it opens a Wayland window.
module=$root/usr/lib/crossnumber/modules/crossnumber-atspi.so
wayland_module=$root/usr/lib/crossnumber/modules/crossnumber-wayland.so
check "usr/lib holds the two modules alone" \
  test "$(find "$root/usr/lib" -type f 2>/dev/null | sort)" = "$(printf '%s\n' "$module" "$wayland_module")"
check "ATK is loaded with the module, not linked to the game" test "$(grep -c 'libatk' <<<"$(readelf -d "$game")")" -eq 0
check "Wayland is loaded with its module, not linked to the game" \
  test "$(grep -cE 'libwayland|libdecor' <<<"$(readelf -d "$game")")" -eq 0
wayland_dynamic=$(readelf -d "$wayland_module")
check "the Wayland module links libwayland-client" grep -q 'libwayland-client.so.0' <<<"$wayland_dynamic"
check "the Wayland module links libdecor" grep -q 'libdecor-0.so.0' <<<"$wayland_dynamic"
for each in "$module" "$wayland_module"; do
  check "$(basename "$each") is stripped (no .symtab)" test "$(readelf -SW "$each" | grep -c ' \.symtab ')" -eq 0
  check "$(basename "$each") has no .comment section" test "$(readelf -SW "$each" | grep -c ' \.comment ')" -eq 0
done
check "the Wayland module exports its entry point alone" \
  test "$(nm -D --defined-only "$wayland_module" | grep -c ' T ')" -eq 1
check "the game looks for the module where the package puts it" grep -qaF "../lib/crossnumber/modules" "$game"
check "the module links ATK's bridge" grep -q 'libatk-bridge-2.0.so.0' <<<"$(readelf -d "$module")"
check "Depends names the Wayland module's libwayland-client (got: $depends)" \
  grep -Eq '(^|, )libwayland-client0( |,|$)' <<<"$depends"
check "Depends names the module's ATK (got: $depends)" grep -Eq '(^|, )libatk-bridge2\.0-0( |,|$)' <<<"$depends"

# Hardened (bound at start, read-only relocations, fortified calls) and stripped, without .comment.
dynamic=$(readelf -d "$game")
check "the game is bound at start (BIND_NOW)" grep -Eq '\(FLAGS(_1)?\).*\b(BIND_NOW|NOW)\b' <<<"$dynamic"
check "the game has read-only relocations (GNU_RELRO)" grep -q GNU_RELRO <<<"$(readelf -lW "$game")"
check "the game calls fortified functions" grep -q '_chk@' <<<"$(nm -D "$game")"
sections=$(readelf -SW "$game")
check "the game is stripped (no .symtab)" test "$(grep -c ' \.symtab ' <<<"$sections")" -eq 0
check "the game has no .comment section" test "$(grep -c ' \.comment ' <<<"$sections")" -eq 0

# --help and --version answer on standard output and exit 0, without opening a window.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" --version >"$scratch/version" 2>&1
status=$?
check "--version exits 0 (got $status)" test "$status" -eq 0
check "--version names the package's version: $(head -c 100 "$scratch/version")" \
  grep -qxF "crossnumber (The KELVANTRO Crossnumber) $(field Version | sed 's/-[^-]*$//')" "$scratch/version"
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" --help >"$scratch/help" 2>&1
status=$?
check "--help exits 0 (got $status)" test "$status" -eq 0
check "--help points to the manual page" grep -q 'man 6 crossnumber' "$scratch/help"

# The game reaches the X connection (an X display that does not exist) with the libraries it links. Every
# shared library it links to comes from a package that Depends names (the libraries those pull in are their
# packages' business).
needed_of() { echo " $(readelf -d "$1" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]$/\1/p' | tr '\n' ' ') "; }
check "no SDL is linked" test "$(grep -c ' libSDL' <<<"$(needed_of "$game")")" -eq 0
env -u WAYLAND_DISPLAY DISPLAY=:1023 timeout 30 "$game" </dev/null >/dev/null 2>"$scratch/x11"
check "the game reaches the X connection: $(head -c 200 "$scratch/x11")" grep -q 'cannot connect to the X display :1023' "$scratch/x11"
# And the Wayland connection (a socket that does not exist) through its module, found where the package puts it.
mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
env -u DISPLAY WAYLAND_DISPLAY=crossnumber-none XDG_RUNTIME_DIR="$scratch/runtime" timeout 30 "$game" </dev/null \
  >/dev/null 2>"$scratch/wayland"
check "the game reaches the Wayland connection through its module: $(head -c 200 "$scratch/wayland")" \
  grep -q 'cannot connect to the Wayland display crossnumber-none' "$scratch/wayland"
depends_names=" $(sed -E 's/ *\([^)]*\)//g; s/ *\|[^,]*//g; s/,/ /g' <<<"$depends") "
needed=$(needed_of "$game")
while read -r library path; do
  if [[ $path == "not found" || -z $path ]]; then
    fail "$library is not found on this machine"
    continue
  fi
  owner=""
  for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg-query -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) && [[ -n $owner ]] && break
  done
  if [[ -z $owner ]]; then
    skip "$library ($path) belongs to no installed package"
  else
    check "$library comes from $owner, named in Depends" grep -qF " $owner " <<<"$depends_names"
  fi
done < <(ldd "$game" | awk '$2 == "=>" {print $1, ($3 == "not" ? "not found" : $3)}' |
  while read -r library path; do [[ $needed == *" $library "* ]] && echo "$library $path"; done)

# With no display the game says why on one line and exits 1. The X11 driver is asked for by name so that
# a machine with a framebuffer console cannot open one behind the test's back.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 30 "$game" </dev/null >"$scratch/out" 2>"$scratch/err"
status=$?
check "without a display the game exits 1 (got $status)" test "$status" -eq 1
check "without a display it prints nothing on standard output" test ! -s "$scratch/out"
check "without a display it prints one line on standard error: $(head -c 200 "$scratch/err")" \
  test "$(wc -l <"$scratch/err")" -eq 1 -a "$(grep -c '^crossnumber: ' "$scratch/err")" -eq 1

finish
