# Writes the page's loader.js and sw.js into OUT from their templates in PAGE, once the
# program and the packages of the game's files (packs.json, from make-packs.py) are built:
#  - the loader learns the program's files and the packages, each with its size, a hash of
#    its bytes and an address that changes with them (`?v=`), and the build's version;
#  - the service worker learns the version (made of the contents of every file of the build,
#    so each build's worker is new to the browser) and the page's own files it keeps.
#   cmake -DPAGE=web/page -DOUT=build/web -P web/StampPage.cmake
foreach(required PAGE OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "StampPage.cmake needs -D${required}=…")
  endif()
endforeach()

set(contents "")
foreach(program wasm js)
  file(SIZE "${OUT}/tumblecove.${program}" size)
  file(SHA256 "${OUT}/tumblecove.${program}" hash)
  string(SUBSTRING "${hash}" 0 12 short)
  set(${program}_entry "{ url: 'tumblecove.${program}?v=${short}', size: ${size}, sha256: '${hash}', type: '@${program}_type@' }")
  string(APPEND contents "tumblecove.${program}=${hash};")
endforeach()
string(REPLACE "@wasm_type@" "application/wasm" wasm_entry "${wasm_entry}")
string(REPLACE "@js_type@" "text/javascript" js_entry "${js_entry}")
set(TUMBLECOVE_PROGRAM "{ wasm: ${wasm_entry}, js: ${js_entry} }")

file(READ "${OUT}/packs.json" TUMBLECOVE_PACKS)
string(STRIP "${TUMBLECOVE_PACKS}" TUMBLECOVE_PACKS)
string(SHA256 packs_hash "${TUMBLECOVE_PACKS}")
string(APPEND contents "packs=${packs_hash};")

# The page's own files: everything beside the program but the program, the worker and the
# compressed copies.
file(GLOB shell_files RELATIVE "${OUT}" "${OUT}/*")
list(FILTER shell_files EXCLUDE REGEX "^(tumblecove\\.|sw\\.js|packs)|\\.(gz|br)$")
list(SORT shell_files)
set(TUMBLECOVE_SHELL "'./'")
foreach(kept ${shell_files})
  if(IS_DIRECTORY "${OUT}/${kept}")
    continue()
  endif()
  if(kept STREQUAL "loader.js")
    file(SHA256 "${PAGE}/loader.js" hash)
  else()
    file(SHA256 "${OUT}/${kept}" hash)
  endif()
  string(APPEND contents "${kept}=${hash};")
  string(APPEND TUMBLECOVE_SHELL ", '${kept}'")
endforeach()
set(TUMBLECOVE_SHELL "[${TUMBLECOVE_SHELL}]")
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 TUMBLECOVE_VERSION)

configure_file("${PAGE}/loader.js" "${OUT}/loader.js" @ONLY)
configure_file("${PAGE}/sw.js" "${OUT}/sw.js" @ONLY)
