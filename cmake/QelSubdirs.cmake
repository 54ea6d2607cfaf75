# qel_add_existing_subdirs(<dirs...>): adds those of the named folders that hold a CMakeLists.txt.
function(qel_add_existing_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
