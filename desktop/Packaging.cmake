# `cpack` (in the build folder) makes a .deb of what `cmake --install` installs, for /usr.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tumblecove")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tumble Cove developers")
set(CPACK_PACKAGE_CONTACT "The Tumble Cove developers <games@tumblecove.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture puzzles for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "A child picks one of eight picture categories and plays its three puzzles: six pieces, offered one at a time from a box, dragged onto their outlines, each saying its name.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_FILE_NAME "tumblecove_${PROJECT_VERSION}_amd64")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TUMBLECOVE_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps (the program and its window library). The
# JVM is opened only for --host-classpath, so the Java runtime is a suggestion.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openjdk-17-jre-headless")
include(CPack)
