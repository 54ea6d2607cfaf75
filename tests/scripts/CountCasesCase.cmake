# The test command's count tried on a run of its own: the cases of CrashingCases.cpp are listed as
# the build lists every test program's, run by ctest as the test command runs them (in order), and
# counted; the count must name the case that crashed, the one stopped at its time limit, and each
# case after them that never ran.
# Run as: cmake -DPROGRAM=<crashing_cases> -DCTEST=<ctest> -DSOURCE_ROOT=<project> -DWORK=<scratch folder>
#               -P CountCasesCase.cmake

cmake_minimum_required(VERSION 3.16)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${PROGRAM} -DPREFIX=tried -DWORKING_DIR=${WORK} -DLONG=
                        -DLONG_COST=1000 -DTIME_BASE=120 -DTIME_CASE=30 -DSUITES=${WORK}/tried_suites.cmake
                        -DCASES=${WORK}/tried_cases.cmake -P ${SOURCE_ROOT}/cmake/QelListTests.cmake
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the cases could not be listed")
endif()
file(WRITE "${WORK}/CTestTestfile.cmake"
     "include(tried_suites.cmake)\nset_tests_properties(tried.HangingSuite PROPERTIES TIMEOUT 5)\n")

# The order the count is checked against: the cases as written, whatever the run around this one shuffles.
unset(ENV{GTEST_SHUFFLE})
execute_process(COMMAND ${CTEST} --test-dir ${WORK}
                        --output-log ${WORK}/ctest-output.txt
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE ctest_failed)
if(NOT ctest_failed)
  message(FATAL_ERROR "ctest passed a run with a crash, a hang and a failure")
endif()
execute_process(COMMAND ${SOURCE_ROOT}/scripts/count-cases.sh ${WORK} ${WORK}/ctest-output.txt
                OUTPUT_VARIABLE count RESULT_VARIABLE count_failed)
if(NOT count_failed)
  message(FATAL_ERROR "the count ended well after cases that never ran:\n${count}")
endif()

set(expected [=[cases: 10 listed, 3 passed, 1 failed, 1 skipped, 2 did not end, 3 never ran
  crashed (SEGFAULT): tried.CrashingSuite.Crashes
  stopped at its time limit: tried.HangingSuite.Hangs
  never ran: tried.CrashingSuite.NeverRunsAfterTheCrash
  never ran: tried.CrashingSuite.NorDoesThisOne
  never ran: tried.HangingSuite.NeverRunsAfterTheHang
]=])
if(NOT count STREQUAL expected)
  message(FATAL_ERROR "The count says:\n${count}\nwhere it should say:\n${expected}")
endif()
