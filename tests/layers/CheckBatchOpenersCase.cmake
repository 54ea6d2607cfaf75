# Runs the check of the batches' openers (CheckBatchOpeners.cmake) on one small tree of
# fixtures/batch-openers and fails unless it fails exactly when the tree's expected.txt says anything,
# naming what that says.
# Run as: cmake -DCHECK=<CheckBatchOpeners.cmake> -DTREE=<tree> -P CheckBatchOpenersCase.cmake

cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${CMAKE_COMMAND}" -DBATCHES=${TREE}/batches.cmake -P "${CHECK}"
                ERROR_VARIABLE printed RESULT_VARIABLE result)
file(READ "${TREE}/expected.txt" expected)
string(STRIP "${expected}" expected)
if(expected)
  string(FIND "${printed}" "${expected}" found)
  if(result EQUAL 0 OR found EQUAL -1)
    message(FATAL_ERROR "On ${TREE} the check ended with ${result} and printed:\n${printed}\n"
                        "in place of a failure naming:\n${expected}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "On ${TREE} the check failed:\n${printed}")
endif()
