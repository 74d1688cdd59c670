# Runs `cmake --install BUILD_DIR --prefix PREFIX` and checks that exactly the files EXPECTED
# (comma-separated, relative to PREFIX) arrived; RUN, if given, is one of them started without
# arguments, which must succeed.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DEXPECTED=bin/a,bin/b [-DRUN=bin/a] -P InstallCheck.cmake
foreach(var BUILD_DIR PREFIX EXPECTED)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "InstallCheck: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${out}${err}")
endif()

file(GLOB_RECURSE got LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
string(REPLACE "," ";" want "${EXPECTED}")
list(SORT got)
list(SORT want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "installed: ${got}\nwanted:    ${want}")
endif()

if(DEFINED RUN AND NOT RUN STREQUAL "")
  execute_process(COMMAND "${PREFIX}/${RUN}" RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR out STREQUAL "")
    message(FATAL_ERROR "${RUN} as installed: exit ${code}\n${out}${err}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed: ${got}")
