# Fails when files of src/ include each other round a loop, and when folders of src/ do. A header
# with its source is one file (named by its path without the extension); a file's quoted includes
# are found beside it or from src/, as the compiler finds them. A loop of files that is one piece by
# design is allowed below, with the reason.
# No loop of folders, none allowed: a folder includes another when a file of its own (not of a
# subfolder) includes a file of the other. A folder's work leans on the folders below it, and what
# two folders share lives below both. The files at the top of a library (core/ProgramState.h) count as a
# folder of their own, named for the library: a subfolder that leans on them is not leaned on by
# them.
# Each loop is reported with its files or folders and the includes that close it.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLoops.cmake

cmake_minimum_required(VERSION 3.16)
include("${CMAKE_CURRENT_LIST_DIR}/IncludedFile.cmake")

# The loops of files allowed: their files, sorted and joined by "+".
set(allowed_loops
    # A field is a handle on a row of its dataset, and the dataset hands out its fields.
    "platform/db/Dataset+platform/db/Field"
    # A transaction is the scope guard of the connection's own levels (a friend), and the
    # connection makes a new table inside one.
    "platform/db/Connection+platform/db/Transaction")

# The include map: for each file, the files it includes (succ_<file>) and, to report a loop, the
# includes themselves (via_<file>, "from>to" by file name).
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(nodes "")
foreach(source IN LISTS sources)
  string(REGEX REPLACE "\\.(h|cpp)$" "" node "${source}")
  list(APPEND nodes "${node}")
  src_includes("${source}" includes lines)
  foreach(included IN LISTS includes)
    string(REGEX REPLACE "\\.(h|cpp)$" "" target "${included}")
    if(NOT target STREQUAL node)
      list(APPEND succ_${node} "${target}")
      list(APPEND via_${node} "${source}>${included}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES nodes)

# Numbers a node met for the first time and takes the search on to it (a step of loops_of).
macro(meet reached)
  set(index_${reached} ${counter})
  set(low_${reached} ${counter})
  set(next_${reached} 0)
  set(open_${reached} TRUE)
  math(EXPR counter "${counter} + 1")
  list(APPEND found "${reached}")
  list(APPEND trail "${reached}")
endmacro()
# The strongly connected parts of more than one node of a map, each sorted and joined by "+", into
# `out` (Tarjan's search, its trail kept on a list, so that a long chain of includes needs no deep
# recursion). `node_list` names the list of the nodes, `<edge_prefix>_<node>` the list of the
# nodes each one leads to.
function(loops_of node_list edge_prefix out)
  set(parts "")
  set(counter 0)
  set(found "") # the nodes met and not yet placed in a part, in the order met
  foreach(start IN LISTS ${node_list})
    if(DEFINED index_${start})
      continue()
    endif()
    set(trail "")
    meet("${start}")
    while(trail)
      list(GET trail -1 node)
      list(LENGTH ${edge_prefix}_${node} count)
      if(next_${node} LESS count)
        list(GET ${edge_prefix}_${node} ${next_${node}} target)
        math(EXPR next_${node} "${next_${node}} + 1")
        if(NOT DEFINED index_${target})
          meet("${target}")
        elseif(open_${target} AND index_${target} LESS low_${node})
          set(low_${node} ${index_${target}})
        endif()
        continue()
      endif()
      list(REMOVE_AT trail -1)
      if(trail)
        list(GET trail -1 parent)
        if(low_${node} LESS low_${parent})
          set(low_${parent} ${low_${node}})
        endif()
      endif()
      if(NOT low_${node} EQUAL index_${node})
        continue()
      endif()
      # `node` heads a part: the nodes met since it.
      list(FIND found "${node}" first)
      list(LENGTH found count)
      set(part "")
      foreach(position RANGE ${first} ${count})
        if(position LESS count)
          list(GET found ${position} member)
          list(APPEND part "${member}")
          set(open_${member} FALSE)
        endif()
      endforeach()
      if(first EQUAL 0)
        set(found "")
      else()
        list(SUBLIST found 0 ${first} found)
      endif()
      list(LENGTH part size)
      if(size GREATER 1)
        list(SORT part)
        string(REPLACE ";" "+" key "${part}")
        list(APPEND parts "${key}")
      endif()
    endwhile()
  endforeach()
  set(${out} "${parts}" PARENT_SCOPE)
endfunction()

# What a file stands for in a loop of files (its path without the extension) or of folders (its
# path's folder: "core" for core/ProgramState.h).
function(unit_of kind path out)
  if(kind STREQUAL "files")
    string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${path}")
  else()
    get_filename_component(unit "${path}" DIRECTORY)
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# Adds to `failures` a loop of files or folders (kind), with the includes that close it.
function(report_loop kind key)
  string(REPLACE "+" ";" part "${key}")
  string(REPLACE "+" ", " shown "${key}")
  string(APPEND failures "  ${kind} ${shown}\n")
  foreach(node IN LISTS nodes)
    unit_of(${kind} "${node}" unit)
    if(NOT unit IN_LIST part)
      continue()
    endif()
    foreach(include IN LISTS via_${node})
      string(REPLACE ">" ";" ends "${include}")
      list(GET ends 1 included)
      unit_of(${kind} "${included}" to)
      if(to IN_LIST part AND NOT to STREQUAL unit)
        list(GET ends 0 from)
        string(APPEND failures "    ${from} includes ${included}\n")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(failures "")
loops_of(nodes succ file_loops)
foreach(key IN LISTS file_loops)
  if(NOT key IN_LIST allowed_loops)
    report_loop(files "${key}")
  endif()
endforeach()

# The map of the folders: for each folder, the folders its files include (fsucc_<folder>).
set(folders "")
foreach(node IN LISTS nodes)
  unit_of(folders "${node}" folder)
  list(APPEND folders "${folder}")
  foreach(target IN LISTS succ_${node})
    unit_of(folders "${target}" to)
    if(NOT to STREQUAL folder)
      list(APPEND fsucc_${folder} "${to}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  if(DEFINED fsucc_${folder})
    list(REMOVE_DUPLICATES fsucc_${folder})
  endif()
endforeach()
loops_of(folders fsucc folder_loops)
foreach(key IN LISTS folder_loops)
  report_loop(folders "${key}")
endforeach()

if(failures)
  message(FATAL_ERROR "Files or folders of src/ that include each other round a loop:\n${failures}")
endif()
