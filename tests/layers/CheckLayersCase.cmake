# Runs the include check of the layers (CheckLayers.cmake) on one small tree of fixtures/layers and
# fails unless it fails exactly with the lines of the tree's expected.txt (none: the tree passes).
# Run as: cmake -DCHECK=<CheckLayers.cmake> -DTREE=<tree> -P CheckLayersCase.cmake

cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${TREE}/src -P "${CHECK}"
                ERROR_VARIABLE printed RESULT_VARIABLE result)
file(STRINGS "${TREE}/expected.txt" expected)
# CMake folds a long message across lines: the lines are compared with their blanks run together.
string(REGEX REPLACE "[ \t\r\n]+" " " said "${printed}")
string(REGEX MATCHALL ": #[ \t]*include" told "${said}")
list(LENGTH told told_count)
list(LENGTH expected expected_count)
set(wrong "")
if(NOT told_count EQUAL expected_count OR (expected_count EQUAL 0 AND NOT result EQUAL 0)
   OR (expected_count GREATER 0 AND result EQUAL 0))
  set(wrong TRUE)
endif()
foreach(line IN LISTS expected)
  string(FIND "${said}" "${line}" at)
  if(at EQUAL -1)
    set(wrong TRUE)
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "On ${TREE} the check ended with ${result} and said:\n${printed}\nin place of:\n${expected}")
endif()
