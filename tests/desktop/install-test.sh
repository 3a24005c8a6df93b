#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user would, validates the desktop entry
# and the AppStream file, checks the icons and the manual page, then moves the installed
# tree and plays it headless and with --screenshot: nothing may come from the build tree.
#   install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1" source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
p="$work/prefix"
id="$(basename "$p"/share/applications/*.desktop .desktop)"

desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop entry does not validate"
report="$(appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" 2>&1)" || { echo "$report"; fail "metainfo does not validate"; }
if grep -qE '^(E|W):' <<<"$report"; then echo "$report"; fail "metainfo has errors or warnings"; fi
grep -q "<content_rating type=\"oars-1.1\">" "$p/share/metainfo/$id.metainfo.xml" || fail "no content rating"

# Each screenshot the metainfo names is one of the screens the suite renders.
for shot in $(grep -o '[a-z-]*\.png</image>' "$p/share/metainfo/$id.metainfo.xml" | sed 's/\.png<\/image>//'); do
  grep -q "{\"$shot\"," "$source/tests/sdl/ScreensTest.cpp" || fail "metainfo screenshot $shot is not rendered by the suite"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 48 64 128 256 512; do
  icon="$p/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(png_size "$icon")"
done
grep -q "^Icon=$id$" "$p/share/applications/$id.desktop" || fail "the desktop entry names another icon"
head -1 "$p/share/man/man6/tumblecove.6" | grep -q '^\.TH TUMBLECOVE 6' || fail "no manual page"
if grep -qaF "$source/assets" "$p/bin/tumblecove"; then fail "the program has the checkout's asset folder built in"; fi

# Moved elsewhere, the installed tree still finds its data beside the program.
mv "$p" "$work/moved"
game="$work/moved/bin/tumblecove"
trace="$(printf 'advance 2\ndump\n' | "$game" --headless --seed 3)" || fail "the installed game does not run headless"
grep -q 'scene replace MainMenuScene' <<<"$trace" || fail "the installed game did not reach its title screen"
if grep -q '"placeholder":true' <<<"$trace"; then fail "the installed game is missing pictures"; fi
printf 'advance 2\nshot title\n' | SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --seed 3 --script - --screenshot "$work/shots" \
  || fail "the installed game does not take screenshots"
[ "$(png_size "$work/shots/title.png")" = "1280x720" ] || fail "no title screenshot from the installed game"
echo "install test: installed, validated and played from $work/moved"
