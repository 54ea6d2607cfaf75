# Writes the list of the files of src/ that the compile-alone checks compile: those changed since the
# commit this checkout branched from, and every file that includes one of them (a header's change
# can break an includer that compiled alone before). A checkout of what was already checked compiles
# none; one whose base is unknown, or whose build files changed, compiles all.
# The list's first line is "all" or "some"; the lines after it are full paths: the files, and for each
# header of src/platform the generated source that compiles it alone. The file is written only when
# its text changes, so that the checks run again only then.
# Run as: cmake -DSOURCE_ROOT=<project> -DALONE_DIR=<folder of the generated sources>
#               -DBASE=<commit or ref, or empty to ask git> -DLIST=<file> -P ChangedSources.cmake

cmake_minimum_required(VERSION 3.16)

function(git out)
  execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY "${SOURCE_ROOT}" RESULT_VARIABLE failed
                  OUTPUT_VARIABLE text ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_list text)
  if(EXISTS "${LIST}")
    file(READ "${LIST}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${LIST}" "${text}")
endfunction()

# The branch's base: the given one, else where HEAD left the branch it follows or the remote's main.
set(base "")
set(refs "${BASE}")
if(NOT refs)
  set(refs "@{upstream}" "origin/HEAD" "origin/main")
endif()
foreach(ref IN LISTS refs)
  git(commit rev-parse -q --verify "${ref}^{commit}")
  if(commit)
    git(base merge-base HEAD "${commit}")
    break()
  endif()
endforeach()
if(NOT base)
  write_list("all\n")
  return()
endif()

git(changed diff --name-only --no-renames "${base}" --)
git(untracked ls-files --others --exclude-standard)
string(REPLACE "\n" ";" changed "${changed};${untracked}")
set(dirty "")
foreach(path IN LISTS changed)
  if(path MATCHES "(^|/)CMakeLists\\.txt$|^cmake/|\\.cmake$")
    write_list("all\n")
    return()
  endif()
  if(path MATCHES "^src/.*\\.(h|cpp)$")
    string(REGEX REPLACE "^src/" "" path "${path}")
    list(APPEND dirty "${path}")
  endif()
endforeach()

# Every includer of a changed header, and theirs in turn. A header is found by its path from src/
# or, beside its includer, by its name alone; a name alone may match a like-named header elsewhere,
# which only checks a file more.
set(queue "${dirty}")
while(queue)
  list(POP_FRONT queue header)
  if(NOT header MATCHES "\\.h$")
    continue()
  endif()
  get_filename_component(name "${header}" NAME)
  git(includers grep --untracked -l -F -e "\"${header}\"" -e "\"${name}\"" -- src)
  string(REPLACE "\n" ";" includers "${includers}")
  foreach(includer IN LISTS includers)
    string(REGEX REPLACE "^src/" "" includer "${includer}")
    if(includer MATCHES "\\.(h|cpp)$" AND NOT includer IN_LIST dirty)
      list(APPEND dirty "${includer}")
      list(APPEND queue "${includer}")
    endif()
  endforeach()
endwhile()

list(SORT dirty)
set(text "some\n")
foreach(path IN LISTS dirty)
  string(APPEND text "${SOURCE_ROOT}/src/${path}\n")
  if(path MATCHES "^platform/.*\\.h$")
    string(MAKE_C_IDENTIFIER "${path}" stem)
    string(APPEND text "${ALONE_DIR}/${stem}.cpp\n")
  endif()
endforeach()
write_list("${text}")
