# 64-bit ARM (Debian's arm64), run under qemu-aarch64: see debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TUMBLECOVE_TRIPLE aarch64-linux-gnu)
set(TUMBLECOVE_DEBIAN_ARCH arm64)
set(TUMBLECOVE_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
