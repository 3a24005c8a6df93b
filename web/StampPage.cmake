# Writes the page's loader.js and sw.js into OUT from their templates in PAGE: the loader
# learns the download sizes (for its progress bar), the service worker a version made of the
# contents of every file it keeps (so each build's files replace the last ones as a whole).
#   cmake -DPAGE=web/page -DOUT=build/web -P web/StampPage.cmake
foreach(required PAGE OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "StampPage.cmake needs -D${required}=…")
  endif()
endforeach()

file(SIZE "${OUT}/tumblecove.wasm" wasm_size)
file(SIZE "${OUT}/tumblecove.data" data_size)
set(TUMBLECOVE_SIZES "{ 'tumblecove.wasm': ${wasm_size}, 'tumblecove.data': ${data_size} }")

set(contents "")
foreach(kept tumblecove.js tumblecove.wasm tumblecove.data index.html style.css manifest.webmanifest icon-192.png icon-512.png)
  file(SHA256 "${OUT}/${kept}" hash)
  string(APPEND contents "${kept}=${hash};")
endforeach()
file(SHA256 "${PAGE}/loader.js" hash)
string(APPEND contents "loader.js=${hash}")
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 TUMBLECOVE_VERSION)

configure_file("${PAGE}/loader.js" "${OUT}/loader.js" @ONLY)
configure_file("${PAGE}/sw.js" "${OUT}/sw.js" @ONLY)
