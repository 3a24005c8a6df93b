#!/usr/bin/env bash
# Makes the .deb with CPack, checks its file list and dependencies, unpacks it and plays the
# unpacked game headless.
#   package-test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -B "$work/out" >/dev/null) || fail "cpack failed"
deb="$(ls "$work"/out/*.deb)"
files="$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
for wanted in ./usr/bin/tumblecove ./usr/lib/tumblecove/libtumblecove-window.so ./usr/share/tumblecove/2x/mainMenu/bg_splash.png ./usr/share/tumblecove/fonts/ \
              ./usr/share/applications/ ./usr/share/metainfo/ ./usr/share/icons/hicolor/48x48/apps/ \
              ./usr/share/icons/hicolor/512x512/apps/ ./usr/share/man/man6/tumblecove.6; do
  grep -q "^${wanted}" <<<"$files" || fail "the package has no $wanted"
done
if grep -qv '^\./usr/' <<<"$(grep -v '^\./$' <<<"$files")"; then fail "the package installs outside /usr"; fi
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library"
done
[ "$(dpkg-deb -f "$deb" Package)" = tumblecove ] || fail "wrong package name"

dpkg-deb -x "$deb" "$work/root"
printf 'advance 2\n' | "$work/root/usr/bin/tumblecove" --headless --seed 1 | grep -q 'scene replace MainMenuScene' \
  || fail "the unpacked game does not reach its title screen"
echo "package test: $(basename "$deb") holds $(wc -l <<<"$files") entries and plays"
