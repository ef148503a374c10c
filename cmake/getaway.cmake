# Build functions shared by every folder.
#
# Components register themselves with static initialisers, so every library is an object
# library whose objects all go into each executable; getaway_finish() links them once all
# folders have declared their targets.

add_library(getaway_options INTERFACE)
target_compile_options(getaway_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(getaway_options INTERFACE ${CMAKE_SOURCE_DIR})
# Hand-made data lives in data/; data our tools make during the build goes to generated/.
set(GETAWAY_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(getaway_options INTERFACE GETAWAY_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
  GETAWAY_GENERATED_DIR="${GETAWAY_GENERATED_DIR}")
# A release build silences the developer log (MyDebug.Log) and the developer tools.
option(GETAWAY_RELEASE "Build the shipped game" OFF)
if(GETAWAY_RELEASE)
  target_compile_definitions(getaway_options INTERFACE GETAWAY_RELEASE=1)
endif()

# A checked build (scripts/test --sanitize): AddressSanitizer, with leaks, and
# UndefinedBehaviorSanitizer, where any report stops the program.
option(GETAWAY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The fuzz build (scripts/fuzz, clang only): the same checks, with libFuzzer's coverage.
option(GETAWAY_FUZZ "Build the fuzz targets with libFuzzer" OFF)
if(GETAWAY_SANITIZE OR GETAWAY_FUZZ)
  set(GETAWAY_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(GETAWAY_FUZZ)
    list(APPEND GETAWAY_SANITIZERS -fsanitize=fuzzer-no-link)
  endif()
  target_compile_options(getaway_options INTERFACE ${GETAWAY_SANITIZERS})
  target_link_options(getaway_options INTERFACE ${GETAWAY_SANITIZERS})
endif()

# getaway_library(name SOURCES ... [DEPS ...])
function(getaway_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  target_link_libraries(${name} PUBLIC getaway_options ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY GETAWAY_LIBS ${name})
endfunction()

# getaway_executable(name SOURCES ...): linked with every game and engine library. Programs
# land at the top of the build folder (build/getaway, build/getaway-sim, build/bench_*).
function(getaway_executable name)
  cmake_parse_arguments(A "TEST" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE getaway_options ${A_DEPS})
  if(NOT A_TEST)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY GETAWAY_EXECUTABLES ${name})
endfunction()

# getaway_test(name SOURCES ...): a GoogleTest binary; its cases are found by CTest.
function(getaway_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  getaway_executable(${name} TEST SOURCES ${A_SOURCES} DEPS GTest::gtest GTest::gmock ${A_DEPS})
  target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  # Small files of bad input that the readers must refuse cleanly.
  target_compile_definitions(${name} PRIVATE GETAWAY_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

function(getaway_finish)
  get_property(libs GLOBAL PROPERTY GETAWAY_LIBS)
  get_property(exes GLOBAL PROPERTY GETAWAY_EXECUTABLES)
  foreach(exe IN LISTS exes)
    target_link_libraries(${exe} PRIVATE ${libs})
  endforeach()
endfunction()
