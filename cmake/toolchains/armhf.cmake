# 32-bit ARM with hardware floating point (Debian's armhf), run under qemu-arm: see
# debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(TUMBLECOVE_TRIPLE arm-linux-gnueabihf)
set(TUMBLECOVE_DEBIAN_ARCH armhf)
set(TUMBLECOVE_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
