# Fails when a header of src/ keeps its names elsewhere than its place in the tree says; one check a
# run, chosen by CHECK:
# - namespaces: a header opens its library's namespace, src/<library>/... `namespace qel::<library>`
#   (or one nested in it, as qel::core::schema), src/platform/<x>/... `namespace qel::<x>`, and never
#   `using namespace`; the programs (src/programs) hold no headers;
# - state: no header declares a mutable `extern` (one that is not `extern const`): the program's state
#   lives in core/ProgramState.h, a library's own in one <Library>State.h in its folder or in the
#   sub-folder whose types it holds (members/state/MembersState.h, maintenance/state/MaintenanceState.h).
# Run as: cmake -DSOURCE_DIR=<src> -DCHECK=namespaces|state -P CheckHeaders.cmake

cmake_minimum_required(VERSION 3.16)

if(CHECK STREQUAL "namespaces")
  set(heading "Headers of src/ outside their library's namespace")
elseif(CHECK STREQUAL "state")
  set(heading "Program state declared outside the program-state headers")
else()
  message(FATAL_ERROR "CHECK is namespaces or state, not \"${CHECK}\"")
endif()

# What is wrong with the names of the header `path` for the check, told as "<path>: <fault>" a line,
# or nothing.
function(fault_of path out)
  set(fault "")
  set(file "${SOURCE_DIR}/${path}")
  if(CHECK STREQUAL "namespaces")
    if(path MATCHES "^platform/([^/]+)/")
      set(library "${CMAKE_MATCH_1}")
    elseif(path MATCHES "^programs/")
      set(fault "${path}: the programs hold no headers\n")
    elseif(path MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "platform")
      set(library "${CMAKE_MATCH_1}")
    else()
      set(fault "${path}: a header outside every library\n")
    endif()
    if(NOT fault)
      file(STRINGS "${file}" opened REGEX "^namespace qel::${library}(::[A-Za-z_][A-Za-z0-9_]*)*[ \t]*{")
      if(NOT opened)
        set(fault "${path}: opens no namespace qel::${library}\n")
      endif()
      # A using-directive in a header would spread into every file that includes it.
      file(STRINGS "${file}" spread REGEX "^[ \t]*using[ \t]+namespace[ \t]")
      foreach(line IN LISTS spread)
        string(STRIP "${line}" line)
        string(APPEND fault "${path}: ${line}\n")
      endforeach()
    endif()
  else()
    if(path MATCHES "^([^/]+)/([^/]+/)?([A-Za-z]+)State\\.h$")
      string(SUBSTRING "${CMAKE_MATCH_1}" 0 1 first)
      string(TOUPPER "${first}" first)
      string(SUBSTRING "${CMAKE_MATCH_1}" 1 -1 rest)
      if(CMAKE_MATCH_3 STREQUAL "${first}${rest}")
        set(${out} "" PARENT_SCOPE)
        return() # a library's own state
      endif()
    endif()
    if(path STREQUAL "core/ProgramState.h")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    # Lines (cut at each ";") with the word extern, outside comments.
    file(STRINGS "${file}" lines REGEX "(^|[^A-Za-z0-9_])extern([^A-Za-z0-9_]|$)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "//.*" "" code "${line}")
      if(code MATCHES "^[ \t]*\\*" OR NOT code MATCHES "(^|[^A-Za-z0-9_])extern([^A-Za-z0-9_]|$)")
        continue()
      endif()
      if(code MATCHES "extern[ \t]+(const|constexpr)([^A-Za-z0-9_]|$)" OR code MATCHES "extern[ \t]*\"C"
         OR code MATCHES "extern[ \t]+template([^A-Za-z0-9_]|$)")
        continue()
      endif()
      string(STRIP "${code}" code)
      string(APPEND fault "${path}: a mutable extern: ${code}\n")
    endforeach()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h")
list(SORT headers)
set(failures "")
foreach(path IN LISTS headers)
  fault_of("${path}" fault)
  string(APPEND failures "${fault}")
endforeach()

if(failures)
  message(FATAL_ERROR "${heading}:\n${failures}")
endif()
