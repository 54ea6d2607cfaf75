# Tries the list of changed sources (ChangedSources.cmake) on a small checkout made here: cloned
# from a first one, so that it has a base to compare with, then changed step by step.
# Run as: cmake -DCHECK=<ChangedSources.cmake> -DWORK=<empty folder> -P ChangedSourcesCase.cmake

cmake_minimum_required(VERSION 3.16)

file(REMOVE_RECURSE "${WORK}")
set(origin "${WORK}/origin")
set(clone "${WORK}/clone")
set(list "${WORK}/changed.txt")

function(run folder)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed OUTPUT_QUIET
                  ERROR_VARIABLE printed)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed: ${printed}")
  endif()
endfunction()

function(write path text)
  file(WRITE "${clone}/${path}" "${text}")
endfunction()

# What the list holds now, the clone's own path taken off: "all", or "some" and the files.
function(expect description base)
  run("${clone}" "${CMAKE_COMMAND}" -DSOURCE_ROOT=${clone} -DALONE_DIR=/alone "-DBASE=${base}" -DLIST=${list}
      -P "${CHECK}")
  file(READ "${list}" text)
  string(REPLACE "${clone}/" "" text "${text}")
  string(STRIP "${text}" text)
  string(REPLACE "\n" " " text "${text}")
  if(NOT text STREQUAL ARGN)
    message(SEND_ERROR "${description}: the list holds \"${text}\", not \"${ARGN}\"")
  endif()
endfunction()

file(MAKE_DIRECTORY "${origin}/src/platform" "${origin}/src/core")
file(WRITE "${origin}/src/platform/Base.h" "#pragma once\n")
file(WRITE "${origin}/src/platform/Mid.h" "#pragma once\n#include \"platform/Base.h\"\n")
file(WRITE "${origin}/src/platform/Mid.cpp" "#include \"Mid.h\"\n")
file(WRITE "${origin}/src/core/User.cpp" "#include \"platform/Mid.h\"\n")
file(WRITE "${origin}/src/core/Other.cpp" "int other;\n")
file(WRITE "${origin}/CMakeLists.txt" "\n")
run("${origin}" git init -q)
run("${origin}" git add .)
run("${origin}" git -c user.name=t -c user.email=t@t commit -q -m first)
run("${WORK}" git clone -q origin clone)

expect("A fresh clone" "" "some")
write(src/core/Other.cpp "int other = 1;\n")
expect("A source changed" "" "some src/core/Other.cpp")
write(src/platform/Base.h "#pragma once\nint base;\n")
expect("A header changed: its includers, theirs, and the header's own alone source" ""
       "some src/core/Other.cpp src/core/User.cpp src/platform/Base.h /alone/platform_Base_h.cpp \
src/platform/Mid.cpp src/platform/Mid.h /alone/platform_Mid_h.cpp")
run("${clone}" git -c user.name=t -c user.email=t@t commit -q -am second)
expect("Committed on the branch: still changed since the base" ""
       "some src/core/Other.cpp src/core/User.cpp src/platform/Base.h /alone/platform_Base_h.cpp \
src/platform/Mid.cpp src/platform/Mid.h /alone/platform_Mid_h.cpp")
expect("A base named: changed since it" "HEAD" "some")
write(src/core/New.cpp "int fresh;\n")
expect("A new file" "HEAD" "some src/core/New.cpp")
write(CMakeLists.txt "# changed\n")
expect("A build file changed" "HEAD" "all")
expect("No such base" "no-such-ref" "all")
file(REMOVE_RECURSE "${WORK}")
