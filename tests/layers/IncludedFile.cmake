# The file of src/ that a quoted include names, found as the compiler finds it: beside the including
# file first, else from src/. Into `out` its path from src/, or "" when it is no file of src/.
# `file` is the including file's full path; SOURCE_DIR is src/.
function(included_file file included out)
  get_filename_component(folder "${file}" DIRECTORY)
  if(EXISTS "${folder}/${included}")
    get_filename_component(path "${folder}/${included}" ABSOLUTE)
    file(RELATIVE_PATH included "${SOURCE_DIR}" "${path}")
  elseif(NOT EXISTS "${SOURCE_DIR}/${included}")
    set(included "")
  endif()
  set(${out} "${included}" PARENT_SCOPE)
endfunction()

# The quoted includes of `source` (a path from src/) that name files of src/: into `paths_out` their
# paths from src/, into `lines_out` the include lines, in the same order.
function(src_includes source paths_out lines_out)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(paths "")
  set(kept "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    included_file("${SOURCE_DIR}/${source}" "${included}" path)
    if(path)
      list(APPEND paths "${path}")
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${paths_out} "${paths}" PARENT_SCOPE)
  set(${lines_out} "${kept}" PARENT_SCOPE)
endfunction()
