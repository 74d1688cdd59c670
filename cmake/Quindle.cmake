# Toolchain flags, GoogleTest and the test helper: the one place for them.

add_compile_options(-Wall -Wextra)

# 32-bit x86 keeps float and double results in the x87 unit's 80-bit registers, so quotients
# would print with more than their single precision; SSE arithmetic rounds each as 64-bit builds do.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

option(QUINDLE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUINDLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # A static runtime: wine has no libgcc_s_dw2-1.dll / libstdc++-6.dll to hand.
  add_link_options(-static)
  # C99 printf formats (%zu, %lld, %hhd) from mingw's stdio rather than msvcrt's.
  add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
  # GoogleTest built from Debian's sources with the cross compiler.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
  find_package(ICU REQUIRED COMPONENTS uc)
endif()

include(GoogleTest)

# The configure preset that made this build folder (CMakePresets.json sets it; empty for a folder
# configured without one): messages that give a ctest command name it.
set(QUINDLE_PRESET "" CACHE STRING "Configure preset of this build folder")

# The project's sample images, peer readings and tag tables; the environment variable
# QUINDLE_FIXTURES names another folder when the tests run. A build folder configured before
# the samples came into the project cached another place: that entry goes.
unset(QUINDLE_FIXTURES_DIR CACHE)
set(QUINDLE_FIXTURES_DIR "${CMAKE_SOURCE_DIR}/testdata")

# quindle_add_gtest(<target> <sources...>): a GoogleTest executable registered with ctest.
function(quindle_add_gtest target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE QUINDLE_FIXTURES_DIR="${QUINDLE_FIXTURES_DIR}"
    QUINDLE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QUINDLE_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
endfunction()

# Sources of a folder: every .cpp except tests and the other platform's layer.
function(quindle_sources out dir)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test(ing)?\\.cpp$")
  if(WIN32)
    list(FILTER all EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER all EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Test sources of a folder: *_test.cpp and the shared *_testing.cpp helpers.
function(quindle_test_sources out dir)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*_testing.cpp)
  if(WIN32)
    list(FILTER all EXCLUDE REGEX "_posix_test\\.cpp$")
  else()
    list(FILTER all EXCLUDE REGEX "_win32_test\\.cpp$")
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
