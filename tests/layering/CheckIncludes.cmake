# Fails when an #include crosses the layering written down in ARCHITECTURE.md:
#   - the engine (outside its backends and its JNI door) includes no game, program, backend,
#     JNI or SDL header;
#   - inside the engine, a folder includes only its own headers and those of the folders on the
#     layers below it (engine_layers, bottom first; folders on one layer do not see each other);
#   - the game includes no backend, program or test header, and none of the engine's internal
#     ones (engine_internal: what the engine's own folders and the backends use, such as the
#     draw-list build, the draw-order walk, the stores and the trace recorders);
#   - the native library's entry (android/) includes nothing of the desktop program;
#   - a game folder includes only its own headers, game/app, game/settings and game/common
#     (game/app and game/common not game/common's users; game/app also game/words; game/settings
#     and game/words nothing of the game):
#     screens reach each other through the navigator (game/app/Navigator.h), and only
#     game/screens/ knows them all.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckIncludes.cmake
cmake_policy(SET CMP0057 NEW) # if(… IN_LIST …)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")

# Engine headers for the engine itself and its backends, never the game: a folder ends in "/".
set(engine_internal engine/core/DrawListBuilder.h engine/core/DrawOrder.h engine/events/PixelInput.h
    engine/base/Check.h engine/stores/ engine/trace/ engine/script/)

# The engine's folders, bottom layer first; folders on one layer may not include each other.
set(engine_layers "base" "services render" "core" "nodes events stores" "actions trace" "ui script")
set(layer 0)
foreach(folders IN LISTS engine_layers)
  string(REPLACE " " ";" folders "${folders}")
  foreach(folder IN LISTS folders)
    set(engine_layer_of_${folder} ${layer})
  endforeach()
  math(EXPR layer "${layer} + 1")
endforeach()

function(check_file file)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  set(line_violations "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
    set(bad "")
    if(relative MATCHES "^engine/" AND NOT relative MATCHES "^engine/(backends|jni)/")
      if(included MATCHES "^(game|desktop|android)/" OR included MATCHES "^engine/(backends|jni)/"
         OR included MATCHES "^SDL" OR included STREQUAL "jni.h")
        set(bad "the engine may not include ${included}")
      elseif(relative MATCHES "^engine/([a-z]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(NOT DEFINED engine_layer_of_${folder})
          set(bad "engine/${folder} is on no layer (give it one in engine_layers here and in ARCHITECTURE.md)")
        elseif(included MATCHES "^engine/([a-z]+)/" AND NOT CMAKE_MATCH_1 STREQUAL folder)
          set(target "${CMAKE_MATCH_1}")
          if(NOT DEFINED engine_layer_of_${target})
            set(bad "engine/${folder} may not include ${included} (engine/${target} is on no layer)")
          elseif(NOT engine_layer_of_${target} LESS engine_layer_of_${folder})
            set(bad "engine/${folder} may not include ${included} (engine/${target} is not on a layer below it)")
          endif()
        endif()
      endif()
    elseif(relative MATCHES "^game/([a-z]+)/")
      set(folder "${CMAKE_MATCH_1}")
      set(internal FALSE)
      foreach(private IN LISTS engine_internal)
        string(FIND "${included}" "${private}" at)
        if(at EQUAL 0)
          set(internal TRUE)
        endif()
      endforeach()
      if(included MATCHES "^(desktop|android|tests)/" OR included MATCHES "^engine/backends/")
        set(bad "the game may not include ${included}")
      elseif(internal)
        set(bad "the game may not include ${included} (the engine's own)")
      elseif(included MATCHES "^game/([a-z]+)/" AND NOT folder STREQUAL "screens")
        set(target "${CMAKE_MATCH_1}")
        if(folder STREQUAL "settings")
          set(allowed settings)
        elseif(folder STREQUAL "words")
          set(allowed words)
        elseif(folder STREQUAL "app")
          set(allowed app settings words)
        elseif(folder STREQUAL "common")
          set(allowed common app settings)
        else()
          set(allowed ${folder} common app settings)
        endif()
        if(NOT target IN_LIST allowed)
          if(included MATCHES "Scene\\.h$")
            set(bad "game/${folder} may not include another folder's screen ${included} (go through the navigator)")
          else()
            set(bad "game/${folder} may not include ${included} (only ${allowed})")
          endif()
        endif()
      endif()
    elseif(relative MATCHES "^android/" AND included MATCHES "^(desktop|tests)/")
      set(bad "the native library may not include ${included} (it makes no desktop assumptions)")
    endif()
    if(bad)
      list(APPEND line_violations "${relative}: ${bad}")
    endif()
  endforeach()
  set(violations ${violations} ${line_violations} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp" "${SOURCE_DIR}/game/*.h"
     "${SOURCE_DIR}/game/*.cpp" "${SOURCE_DIR}/android/*.h" "${SOURCE_DIR}/android/*.cpp")
foreach(file IN LISTS sources)
  check_file("${file}")
endforeach()

if(violations)
  list(JOIN violations "\n" report)
  message(FATAL_ERROR "includes that break the layering:\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "layering: ${count} files checked, no include crosses a layer")
