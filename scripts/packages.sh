# Debian packages the project builds, tests and plays with. Sourced by the
# scripts in this folder; `ensure_packages [MORE…]` installs what is missing of the base list
# and of the packages named after it.
TUMBLECOVE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev nlohmann-json3-dev libfreetype-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  openjdk-17-jdk-headless
  fonts-dejavu-core
  libminizip-dev android-liblog-dev
)
# What the desktop tests check the install and the window with (`scripts/test`): the
# desktop-entry and AppStream validators, `file` (cpack's .deb dependency scan needs it), and
# a virtual X display with a window manager and a pointer robot.
TUMBLECOVE_DESKTOP_PACKAGES=(
  desktop-file-utils appstream file
  xvfb xauth openbox xdotool
)
# The clang build and its fuzz targets (`scripts/test clang`, `scripts/fuzz`).
TUMBLECOVE_CLANG_PACKAGES=(
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
)

# The benchmarks (`scripts/bench`): Google Benchmark is in the base list; the GL figures need a
# virtual X display, the table is printed by Python, callgrind counts the catalogue's frames.
TUMBLECOVE_BENCH_PACKAGES=(
  xvfb xauth python3 valgrind
)
# The mix test (tests/e2e/MixTest.cpp) reads the sounds' lengths with sox.
TUMBLECOVE_MIX_TEST_PACKAGES=(sox libsox-fmt-mp3)
TUMBLECOVE_PACKAGES+=("${TUMBLECOVE_MIX_TEST_PACKAGES[@]}")

missing_packages() {
  local p
  for p in "${TUMBLECOVE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: $missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  else
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get install $missing" >&2
    exit 1
  fi
}

# The web build (scripts/web): Debian's emscripten and binaryen, dpkg-dev to unpack the
# libraries' source packages, chromium for the browser test. npm comes with Debian's npm
# package unless the installed nodejs already brings its own (the two then conflict).
TUMBLECOVE_WEB_PACKAGES=(emscripten binaryen dpkg-dev chromium)

ensure_web_packages() {
  if command -v npm >/dev/null; then
    ensure_packages "${TUMBLECOVE_WEB_PACKAGES[@]}"
  else
    ensure_packages "${TUMBLECOVE_WEB_PACKAGES[@]}" npm
  fi
}
