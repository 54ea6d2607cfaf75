# Run after a test program is linked (cmake -P): lists its cases and writes the two ctest lists that
# qel_add_tests chooses between when ctest starts.
#   PROGRAM     the test program
#   PREFIX      what every entry's name starts with ("core")
#   WORKING_DIR the folder the program runs in
#   LONG        the long suites, as one regular expression ("ServerOutageTest|NetworkSetTest"), or empty
#   LONG_COST   what ctest counts a long suite or case as
#   TIME_BASE   an entry's time limit in seconds, before its cases'
#   TIME_CASE   what each case adds to it (a long suite's case four times as much)
#   SUITES      written: one entry per suite, "<prefix>.<Suite>", its cases run in one process
#   CASES       written: one entry per case, "<prefix>.<Suite>.<Case>", each in a process of its own
# Both lists also set <program name>_TESTS to the names of their entries.

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                TIMEOUT 120
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests ended with ${result}:\n${listing}${errors}")
endif()

get_filename_component(program_name "${PROGRAM}" NAME)
string(REPLACE "\n" ";" lines "${listing}")

# Suites are listed as "Engines/TQELMainFormTest.", their cases below them as
# "  LoginAttempts/PostgreSQL  # GetParam() = ..."; a name holds letters, digits, '_' and '/' only.
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_of_${suite})
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)( .*)?$" AND suite)
    list(APPEND cases_of_${suite} "${CMAKE_MATCH_1}")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests: a line no test name reads so: \"${line}\"")
  endif()
endforeach()

# cost_of(<var> <suite> <cost>): a long suite's entries start before every other entry.
function(cost_of var suite cost)
  if(LONG AND suite MATCHES "^([A-Za-z]+/)?(${LONG})$")
    math(EXPR cost "${LONG_COST} + ${cost}")
  endif()
  set(${var} ${cost} PARENT_SCOPE)
endfunction()

# limit_of(<var> <suite> <cases>): the time limit of an entry of that many cases of the suite,
# after which ctest stops it: a case that hangs ends its entry, and the run goes on.
function(limit_of var suite cases)
  set(each ${TIME_CASE})
  if(LONG AND suite MATCHES "^([A-Za-z]+/)?(${LONG})$")
    math(EXPR each "4 * ${each}")
  endif()
  math(EXPR limit "${TIME_BASE} + ${cases} * ${each}")
  set(${var} ${limit} PARENT_SCOPE)
endfunction()

# What tests/support/TestMain.cpp ends with when every case it ran was skipped.
set(all_skipped 77)
set(by_suite "")
set(by_case "")
set(suite_names "")
set(case_names "")
foreach(suite IN LISTS suites)
  # A suite's entry costs as many as it has cases, so that the largest suites start first when ctest
  # has no times of an earlier run.
  list(LENGTH cases_of_${suite} count)
  cost_of(cost "${suite}" ${count})
  limit_of(limit "${suite}" ${count})
  set(name "${PREFIX}.${suite}")
  string(APPEND by_suite
         "add_test([=[${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
         "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" COST ${cost} "
         "TIMEOUT ${limit} SKIP_RETURN_CODE ${all_skipped})\n")
  string(APPEND suite_names " [=[${name}]=]")
  cost_of(cost "${suite}" 1)
  limit_of(limit "${suite}" 1)
  foreach(case IN LISTS cases_of_${suite})
    set(name "${PREFIX}.${suite}.${case}")
    string(APPEND by_case
           "add_test([=[${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.${case}]=])\n"
           "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIR}\" COST ${cost} "
           "TIMEOUT ${limit} SKIP_RETURN_CODE ${all_skipped})\n")
    string(APPEND case_names " [=[${name}]=]")
  endforeach()
endforeach()

file(WRITE "${SUITES}" "${by_suite}set(${program_name}_TESTS${suite_names})\n")
file(WRITE "${CASES}" "${by_case}set(${program_name}_TESTS${case_names})\n")
