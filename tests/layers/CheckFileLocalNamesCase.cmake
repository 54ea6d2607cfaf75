# Runs the check of file-local names (FileLocalNames.cpp) on one small tree of fixtures/file-local-names
# and fails unless it prints what the tree's expected.txt holds, failing the tree exactly when that
# says anything.
# Run as: cmake -DCHECKER=<file_local_names> -DTREE=<tree> -P CheckFileLocalNamesCase.cmake

cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${CHECKER}" "${TREE}" OUTPUT_VARIABLE printed RESULT_VARIABLE result)
file(READ "${TREE}/expected.txt" expected)
if(expected)
  set(expected_result 1)
else()
  set(expected_result 0)
endif()
if(NOT printed STREQUAL expected OR NOT result EQUAL expected_result)
  message(FATAL_ERROR "On ${TREE} the check ended with ${result} (not ${expected_result}) and printed:\n"
                      "${printed}\nin place of:\n${expected}")
endif()
