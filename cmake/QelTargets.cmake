# One helper per kind of target, so that each folder's CMakeLists.txt stays a few lines.

set(QEL_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# How many sources of a library or test program compile as one unit (see qel_compile_in_batches).
set(QEL_UNITY_BATCH 8 CACHE STRING "Sources of a library or test program compiled as one unit")
# What ctest counts a long suite as: more than any other suite (which counts its cases), so that it
# starts first.
set(QEL_LONG_TEST_COST 1000)
# An entry's time limit (see QelListTests.cmake): two minutes, and half a minute for each of its
# cases (a long suite's two). Far more than a case takes on a busy machine; it ends a case that hangs.
set(QEL_TEST_TIME_BASE 120)
set(QEL_TEST_TIME_PER_CASE 30)
# What every test and benchmark run needs: no display, one locale, and the folder of the test files.
set(QEL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QEL_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}/tests")

# qel_moc_if_declared(<target> <sources...>)
# Qt's code generator runs for a target only when one of its sources declares a Qt object: for the
# others it made an empty unit, which still cost a step and a compile.
function(qel_moc_if_declared target)
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(declares)
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# qel_compile_in_batches(<target>)
# Loading the precompiled header costs every unit seconds, more than most sources themselves: the
# target compiles its sources in batches of QEL_UNITY_BATCH, one unit each, so that a file's own
# helpers need names no other file of the target uses. A type of a file's own used by a test's class
# is no fault there, though the compiler warns of it once the file is included in a batch.
# The batches are cut here, in the target's order of sources, so that it is known which source opens
# its batch: that one compiles after the precompiled header alone, as it would on its own. The others
# are the target's QEL_BATCH_FOLLOWERS, which tests/layers compiles once more alone.
function(qel_compile_in_batches target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(followers)
  set(index 0)
  foreach(source IN LISTS sources)
    math(EXPR batch "${index} / ${QEL_UNITY_BATCH}")
    math(EXPR place "${index} % ${QEL_UNITY_BATCH}")
    set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${batch})
    if(place GREATER 0)
      list(APPEND followers ${source})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
                        QEL_BATCH_FOLLOWERS "${followers}")
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# qel_add_library(<name> DEPENDS <libs...>)
# A static library of every source below the calling folder; headers are reached from src/.
function(qel_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    file(GLOB_RECURSE all_files CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    add_library(${name} STATIC ${all_files})
    qel_moc_if_declared(${name} ${all_files})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${name} PRIVATE ${QEL_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    # The common headers are precompiled once for the libraries that compile with the same flags
    # (see qel_share_precompiled_headers), apart from the programs': a library's flags
    # (position-independent code, the Qt modules it links) differ from a program's.
    qel_compile_in_batches(${name})
    set_property(GLOBAL APPEND PROPERTY QEL_BATCHED_LIBRARIES ${name})
  else()
    # Headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# qel_compile_requirements(<var> <target>)
# What decides how the target's sources compile, written out: its own definitions, options and
# include folders, and those every target it links passes on (followed through what those link in
# turn, as the build does; what is linked only, not compiled against, passes nothing on).
function(qel_compile_requirements var target)
  set(found "")
  foreach(property IN ITEMS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES POSITION_INDEPENDENT_CODE)
    get_target_property(value ${target} ${property})
    list(APPEND found "${property}=${value}")
  endforeach()
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  while(pending)
    list(POP_FRONT pending linked)
    if(NOT TARGET "${linked}" OR linked IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${linked})
    foreach(property IN ITEMS INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS
                              INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
                              INTERFACE_POSITION_INDEPENDENT_CODE)
      get_target_property(value ${linked} ${property})
      if(value)
        list(APPEND found "${property}=${value}")
      endif()
    endforeach()
    get_target_property(more ${linked} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# qel_share_precompiled_headers(), once every library is declared
# Precompiling the common headers costs a library as long as a batch of its sources. A precompiled
# header serves only units compiled with the flags it was made with, so the libraries that compile
# alike (most of those above core link the same Qt modules) share the first one's. A library's
# QEL_PRECOMPILED_BY names the library whose precompiled header it uses (itself or that first one).
function(qel_share_precompiled_headers)
  get_property(libraries GLOBAL PROPERTY QEL_BATCHED_LIBRARIES)
  foreach(library IN LISTS libraries)
    qel_compile_requirements(requirements ${library})
    string(MD5 alike "${requirements}")
    if(DEFINED owner_${alike})
      target_precompile_headers(${library} REUSE_FROM ${owner_${alike}})
    else()
      target_precompile_headers(${library} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/QelPrecompiled.h")
      set(owner_${alike} ${library})
    endif()
    set_target_properties(${library} PROPERTIES QEL_PRECOMPILED_BY ${owner_${alike}})
  endforeach()
endfunction()

# qel_add_program(<name> LIBS <libs...>)
function(qel_add_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${name} ${sources})
  qel_moc_if_declared(${name} ${sources})
  target_compile_options(${name} PRIVATE ${QEL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
endfunction()

# qel_add_tests(<prefix> LIBS <libs...> [LONG <suites...>])
# Every *Test.cpp below the calling folder goes into one test program, <prefix>_tests, so that a
# subsystem's tests link once. Its cases run under the offscreen platform, so that widget tests need
# no display. Each suite is a ctest entry, "<prefix>.<Suite>", whose cases run one after another in
# one process: starting a Qt program costs a busy machine far more than most cases do. Every case
# still makes and removes its own fixture. With QEL_TEST_EACH_CASE=1 in its environment ctest lists
# each case instead, "<prefix>.<Suite>.<Case>", in a process of its own. Both lists are made by
# listing the program's cases after it is built (QelListTests.cmake).
# Besides, "<prefix>.WithoutAServer" runs the program's server cases with no server named: each must
# skip, and none may crash on a fixture its base never made (see tests/support/SetUpBase.h).
# LONG names the suites whose cases take many seconds (a server stopped and started, a workstation
# killed over and over): ctest starts them first, so that none is left running alone at the end of a
# run with no record of earlier runs (a fresh clone has none); the other suites start largest first.
function(qel_add_tests prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;LONG" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  if(NOT tests)
    return()
  endif()
  set(target "${prefix}_tests")
  add_executable(${target} ${tests})
  qel_moc_if_declared(${target} ${tests})
  # The test code itself is not optimised: it compiles in half the time, and the code under test
  # keeps its optimised build in the libraries. Like a library's, the tests compile in batches.
  target_compile_options(${target} PRIVATE ${QEL_WARNINGS} -O0)
  qel_compile_in_batches(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} qel_testsupport GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
  qel_precompile_test_headers(${target} tests)

  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(cases "${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake")
  list(JOIN ARG_LONG "|" long)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DPREFIX=${prefix}
                             -DWORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -DLONG=${long}
                             -DLONG_COST=${QEL_LONG_TEST_COST} -DTIME_BASE=${QEL_TEST_TIME_BASE}
                             -DTIME_CASE=${QEL_TEST_TIME_PER_CASE} -DSUITES=${suites} -DCASES=${cases}
                             -P ${PROJECT_SOURCE_DIR}/cmake/QelListTests.cmake
                     BYPRODUCTS ${suites} ${cases}
                     VERBATIM)
  # ctest reads this script after the other entries of the folder: it takes one of the two lists and
  # gives its entries their environment (a list-valued property, which is written out here).
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE "${script}"
       "if(\"\$ENV{QEL_TEST_EACH_CASE}\")\n"
       "  set(entries \"${cases}\")\n"
       "else()\n"
       "  set(entries \"${suites}\")\n"
       "endif()\n"
       "if(EXISTS \"\${entries}\")\n"
       "  include(\"\${entries}\")\n"
       "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${QEL_TEST_ENVIRONMENT}\")\n"
       "  add_test([=[${prefix}.WithoutAServer]=] \"${PROJECT_BINARY_DIR}/tests/${target}\" [=[--gtest_filter=*/PostgreSQL]=])\n"
       "  set_tests_properties([=[${prefix}.WithoutAServer]=] PROPERTIES\n"
       "    WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\" ENVIRONMENT \"${QEL_TEST_ENVIRONMENT}\"\n"
       "    ENVIRONMENT_MODIFICATION QEL_TEST_PG=unset:\n"
       "    PASS_REGULAR_EXPRESSION [=[\\[==========\\] [0-9]+ tests? from [0-9]+ test suites? ran]=]\n"
       "    FAIL_REGULAR_EXPRESSION [=[\\[  FAILED  \\]]=] TIMEOUT ${QEL_TEST_TIME_BASE})\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# qel_precompile_test_headers(<target> <kind>)
# The programs of one kind (tests, benchmarks) share one precompiled header: the first program makes
# it, the others reuse it. A precompiled header needs the same flags and definitions wherever it is
# used, so the folders Qt's test library names to each program (for QFINDTESTDATA, which these
# programs do not use) are made one: the tests' build folder, and no source folder.
function(qel_precompile_test_headers target kind)
  set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR "${PROJECT_BINARY_DIR}/tests")
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_SOURCEDIR)
  get_property(owner GLOBAL PROPERTY QEL_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/QelPrecompiledTests.h")
    set_property(GLOBAL PROPERTY QEL_PCH_OWNER_${kind} ${target})
  endif()
endfunction()

# qel_add_benchmark(<name> LIBS <libs...>) for bench/<name>.cpp, with a ctest entry bench.<name>
function(qel_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} "${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp")
  qel_moc_if_declared(${name} "${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  qel_precompile_test_headers(${name} benchmarks)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
  # The test run runs each benchmark once on a tiny set (QEL_BENCH_SMALL), so that a crash, a run
  # that ends with an error or a run that stops with a failed check fails the test run. No timing
  # is judged there.
  if(QEL_BUILD_TESTS)
    add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.01 --benchmark_color=false)
    set_tests_properties(bench.${name} PROPERTIES
      ENVIRONMENT "QEL_BENCH_SMALL=1;${QEL_TEST_ENVIRONMENT}"
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
      TIMEOUT 120)
  endif()
endfunction()
