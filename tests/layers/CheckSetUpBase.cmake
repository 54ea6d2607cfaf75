# Fails when a test fixture's SetUp calls its base's other than through QEL_SET_UP_BASE
# (tests/support/SetUpBase.h), which ends the derived SetUp when the base skipped the case or
# failed: a SetUp that went on would work on a fixture that was never made.
# Run as: cmake -DTESTS_DIR=<tests> -P CheckSetUpBase.cmake

cmake_minimum_required(VERSION 3.16)

file(GLOB_RECURSE files RELATIVE "${TESTS_DIR}" "${TESTS_DIR}/*.h" "${TESTS_DIR}/*.cpp")
list(SORT files)
set(failures "")
foreach(path IN LISTS files)
  if(path STREQUAL "support/SetUpBase.h")
    continue()
  endif()
  file(STRINGS "${TESTS_DIR}/${path}" calls REGEX "[A-Za-z0-9_>]::SetUp\\(\\)[ \t]*;")
  foreach(call IN LISTS calls)
    string(STRIP "${call}" call)
    string(APPEND failures "${path}: ${call}\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "A base fixture's SetUp called other than through QEL_SET_UP_BASE:\n${failures}")
endif()
