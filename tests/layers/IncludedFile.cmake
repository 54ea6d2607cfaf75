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
