# What `cmake --install` puts where, for a desktop to find: the program, its data, the menu
# entry, icons, the AppStream description and the manual page.
set(TUMBLECOVE_APP_ID "org.tumblecove.TumbleCove" CACHE STRING "Reverse-DNS id of the desktop entry, icon and AppStream component")
set(TUMBLECOVE_HOMEPAGE "https://tumblecove.example.org/" CACHE STRING "The game's web page (AppStream)")
set(TUMBLECOVE_SCREENSHOT_URL "${TUMBLECOVE_HOMEPAGE}screenshots" CACHE STRING
    "Where the suite's screen renders (build/<preset>/tests/sdl/screenshots) are published for AppStream")
set(TUMBLECOVE_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release (AppStream, manual page)")
# The suite's renders that show the game, with their captions (name|caption).
set(TUMBLECOVE_METAINFO_SCREENSHOTS
  "title|The title screen"
  "strip|Eight picture categories to choose from"
  "puzzle|Pieces dragged from the box onto their outlines"
  "celebration|A finished picture")

set(TUMBLECOVE_METAINFO_SCREENSHOT_NAMES "")
set(TUMBLECOVE_METAINFO_SCREENSHOTS_XML "")
set(first TRUE)
foreach(entry IN LISTS TUMBLECOVE_METAINFO_SCREENSHOTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 caption)
  list(APPEND TUMBLECOVE_METAINFO_SCREENSHOT_NAMES ${name})
  set(kind "")
  if(first)
    set(kind " type=\"default\"")
    set(first FALSE)
  endif()
  string(APPEND TUMBLECOVE_METAINFO_SCREENSHOTS_XML
    "    <screenshot${kind}>\n      <caption>${caption}</caption>\n      <image type=\"source\" width=\"1280\" height=\"720\">${TUMBLECOVE_SCREENSHOT_URL}/${name}.png</image>\n    </screenshot>\n")
endforeach()
set(TUMBLECOVE_METAINFO_SCREENSHOTS "${TUMBLECOVE_METAINFO_SCREENSHOTS_XML}")
set(TUMBLECOVE_METAINFO_SCREENSHOT_NAMES "${TUMBLECOVE_METAINFO_SCREENSHOT_NAMES}" PARENT_SCOPE)

set(TUMBLECOVE_DESKTOP_DATA ${CMAKE_CURRENT_BINARY_DIR}/data)
configure_file(data/tumblecove.desktop.in ${TUMBLECOVE_DESKTOP_DATA}/${TUMBLECOVE_APP_ID}.desktop @ONLY)
configure_file(data/tumblecove.metainfo.xml.in ${TUMBLECOVE_DESKTOP_DATA}/${TUMBLECOVE_APP_ID}.metainfo.xml @ONLY)
configure_file(data/tumblecove.6.in ${TUMBLECOVE_DESKTOP_DATA}/tumblecove.6 @ONLY)

install(TARGETS tumblecove RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TUMBLECOVE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tumblecove
        PATTERN README.md EXCLUDE)
install(FILES ${TUMBLECOVE_DESKTOP_DATA}/${TUMBLECOVE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TUMBLECOVE_DESKTOP_DATA}/${TUMBLECOVE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TUMBLECOVE_DESKTOP_DATA}/tumblecove.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Icons are drawn by the build (desktop/icon/GameIcon.cpp, with the SDL backend's PNG writer),
# which must be able to run what it builds.
if(TARGET tc_sdl AND NOT CMAKE_CROSSCOMPILING)
  set(TUMBLECOVE_ICON_SIZES 48 64 128 256 512)
  add_executable(tc_make_icons icon/MakeIcons.cpp icon/GameIcon.cpp)
  target_include_directories(tc_make_icons PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(tc_make_icons PRIVATE tc_sdl)
  set(icon_files "")
  foreach(size IN LISTS TUMBLECOVE_ICON_SIZES)
    list(APPEND icon_files ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps/${TUMBLECOVE_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND tc_make_icons ${CMAKE_CURRENT_BINARY_DIR}/icons ${TUMBLECOVE_APP_ID} ${TUMBLECOVE_ICON_SIZES}
    DEPENDS tc_make_icons
    COMMENT "Drawing the game's icons"
    VERBATIM)
  add_custom_target(tc_icons ALL DEPENDS ${icon_files})
  # Building the program draws its icons too, so that `cmake --install` and `cpack` work
  # straight after a build of the program alone (scripts/play builds only that).
  add_dependencies(tumblecove tc_icons)
  install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
