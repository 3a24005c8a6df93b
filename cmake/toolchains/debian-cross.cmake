# Shared by the ARM toolchain files beside it: Debian's cross g++ for TUMBLECOVE_TRIPLE, the
# libraries of a private sysroot (scripts/arm-sysroot) and qemu to run what is built.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake -DTUMBLECOVE_SYSROOT=DIR ...
#
# The compiler brings its own C and C++ runtime (/usr/<triple>, from Debian's cross packages);
# the sysroot holds everything else the headless build links. Programs built here run under
# qemu-user (CMAKE_CROSSCOMPILING_EMULATOR), which ctest and test discovery put in front of
# every test binary and which the tests put in front of the program they start.
if(NOT TUMBLECOVE_SYSROOT)
  set(TUMBLECOVE_SYSROOT "$ENV{TUMBLECOVE_SYSROOT}")
endif()
if(NOT TUMBLECOVE_SYSROOT OR NOT EXISTS "${TUMBLECOVE_SYSROOT}/VERSIONS")
  message(FATAL_ERROR "Give the ARM sysroot: -DTUMBLECOVE_SYSROOT=\"$(scripts/arm-sysroot ${TUMBLECOVE_DEBIAN_ARCH})\"")
endif()
# try_compile projects read this file again, with only the variables named here.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TUMBLECOVE_SYSROOT)
set(ENV{TUMBLECOVE_SYSROOT} "${TUMBLECOVE_SYSROOT}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TUMBLECOVE_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TUMBLECOVE_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TUMBLECOVE_TRIPLE})

set(CMAKE_FIND_ROOT_PATH "${TUMBLECOVE_SYSROOT}" /usr/${TUMBLECOVE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)   # cmake, javac, pkg-config: the host's
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${TUMBLECOVE_SYSROOT}/usr/lib/${TUMBLECOVE_TRIPLE}/pkgconfig:${TUMBLECOVE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TUMBLECOVE_SYSROOT}")

# The sysroot's shared libraries load others of the sysroot (FreeType loads libpng, zlib,
# brotli): the linker and the loader under qemu look for them there.
set(TUMBLECOVE_SYSROOT_LIBRARY_PATH "${TUMBLECOVE_SYSROOT}/usr/lib/${TUMBLECOVE_TRIPLE}:${TUMBLECOVE_SYSROOT}/lib/${TUMBLECOVE_TRIPLE}")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,-rpath-link,${TUMBLECOVE_SYSROOT_LIBRARY_PATH}")
endforeach()
# By its full path: the tests start it with posix_spawn, which does not search PATH.
find_program(TUMBLECOVE_QEMU_PATH ${TUMBLECOVE_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TUMBLECOVE_QEMU_PATH} -L /usr/${TUMBLECOVE_TRIPLE} -E LD_LIBRARY_PATH=${TUMBLECOVE_SYSROOT_LIBRARY_PATH})

# The JNI door compiles against the JDK's headers, which are the same on every Linux
# architecture (jni_md.h chooses by the compiler's own macros), so the host's serve. The JVM
# itself is opened at run time only, from where Debian's JDK for the target architecture puts
# it; the sysroot has none, so the tests that start a JVM are not built here.
find_program(TUMBLECOVE_HOST_JAVAC javac)
if(TUMBLECOVE_HOST_JAVAC)
  file(REAL_PATH "${TUMBLECOVE_HOST_JAVAC}" TUMBLECOVE_HOST_JAVAC_REAL)
  get_filename_component(TUMBLECOVE_HOST_JDK "${TUMBLECOVE_HOST_JAVAC_REAL}" DIRECTORY)
  get_filename_component(TUMBLECOVE_HOST_JDK "${TUMBLECOVE_HOST_JDK}" DIRECTORY)
  set(JAVA_INCLUDE_PATH "${TUMBLECOVE_HOST_JDK}/include" CACHE PATH "JNI headers (the host JDK's)")
  set(JAVA_INCLUDE_PATH2 "${TUMBLECOVE_HOST_JDK}/include/linux" CACHE PATH "JNI headers (the host JDK's)")
  set(JAVA_AWT_INCLUDE_PATH "${TUMBLECOVE_HOST_JDK}/include" CACHE PATH "unused")
  set(JAVA_JVM_LIBRARY "/usr/lib/jvm/java-17-openjdk-${TUMBLECOVE_DEBIAN_ARCH}/lib/server/libjvm.so" CACHE FILEPATH
      "The target's JVM, opened at run time")
endif()
