# Writes OUTPUT (a header defining TUMBLECOVE_GIT_DESCRIPTION) from `git describe` of
# SOURCE_DIR; empty outside a checkout or without git. Rewrites the file only when its text
# changes, so an unchanged checkout rebuilds nothing.
set(description "")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" describe --tags --always --dirty
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE description
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE failed)
  if(failed)
    set(description "")
  endif()
endif()
set(text "// Made by the build from `git describe`; do not edit.\n#define TUMBLECOVE_GIT_DESCRIPTION \"${description}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
