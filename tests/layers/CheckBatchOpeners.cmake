# Fails when a batch the build compiles holds, after its first source, one that the compile-alone
# checks leave out as a batch opener (see qel_compile_in_batches), or when a batched library's
# folder of batches holds none: the batches were then cut otherwise than the checks assume.
# BATCHES names a file that lists the folders of batches (units) and the sources checked alone
# (followers).
# Run as: cmake -DBATCHES=<batches.cmake> -P CheckBatchOpeners.cmake

cmake_minimum_required(VERSION 3.16)

set(units)
set(followers)
include("${BATCHES}")
set(faults)
foreach(folder IN LISTS units)
  file(GLOB batches "${folder}/unity_*.cxx")
  if(NOT batches)
    list(APPEND faults "${folder}: no batches")
  endif()
  foreach(batch IN LISTS batches)
    file(STRINGS "${batch}" includes REGEX "^#include \"")
    list(TRANSFORM includes REPLACE "^#include \"(.*)\"$" "\\1")
    list(POP_FRONT includes)
    foreach(source IN LISTS includes)
      if(NOT source IN_LIST followers)
        list(APPEND faults "${batch}: ${source} follows another source but is not compiled alone")
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(fault IN LISTS faults)
  message("${fault}")
endforeach()
if(faults)
  message(FATAL_ERROR "The batches are cut otherwise than the compile-alone checks assume.")
endif()
