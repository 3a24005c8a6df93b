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

# The ARM builds (`scripts/test arm64`, `scripts/test armhf`): Debian's cross compilers and
# qemu to run what they build, Python for the trace comparison (scripts/category-trace).
# Installed on the host like the rest.
TUMBLECOVE_CROSS_PACKAGES=(
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user-static python3
)
# What the ARM builds link against, for the target architecture: never installed, only
# downloaded and unpacked into a private sysroot (scripts/arm-sysroot). The headless build's
# libraries and the shared libraries they load (FreeType's among them); minizip for the zipped
# asset pack, liblog for the Android library (built there, not run: it needs a JVM).
TUMBLECOVE_SYSROOT_PACKAGES=(
  libgtest-dev libgmock-dev libpugixml-dev libpugixml1v5 nlohmann-json3-dev
  libfreetype-dev libfreetype6 libpng16-16 zlib1g libbrotli1 libbz2-1.0
  libminizip-dev libminizip1 zlib1g-dev android-liblog-dev android-liblog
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
