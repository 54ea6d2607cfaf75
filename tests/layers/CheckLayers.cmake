# Fails when a source file includes across a layer of the tree:
# - src/platform is the bottom layer: it includes nothing of core, members, companions or programs;
# - the data module (src/core/data) and the record rules (src/core/rules) include no window: no
#   widget header of Qt and no project header that declares a dialog or widget. They talk to the
#   user only through the prompt service.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake

set(failures "")

function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Bottom layer.
file(GLOB_RECURSE platform_files "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
foreach(file IN LISTS platform_files)
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"(core|members|companions|programs)/")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND failures "${shown}: the platform includes a layer above it: ${line}\n")
    endif()
  endforeach()
endforeach()

# No window in the data module or the record rules.
set(widget_headers "QDialog|QWidget|QMainWindow|QMessageBox|QApplication|QtWidgets|QPushButton|QLabel|QLineEdit|QComboBox|QTableView|QListWidget|QFileDialog|QInputDialog|QProgressDialog|QMenu|QAction")
file(GLOB_RECURSE windowless_files
     "${SOURCE_DIR}/core/data/*.h" "${SOURCE_DIR}/core/data/*.cpp"
     "${SOURCE_DIR}/core/rules/*.h" "${SOURCE_DIR}/core/rules/*.cpp")
foreach(file IN LISTS windowless_files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "<(${widget_headers})>")
      string(APPEND failures "${shown}: includes a widget header: ${line}\n")
    elseif(line MATCHES "\"([^\"]+)\"")
      set(included "${CMAKE_MATCH_1}")
      if(included MATCHES "^(members|companions|programs)/")
        string(APPEND failures "${shown}: includes a window layer: ${line}\n")
        continue()
      endif()
      # A project header, found beside the file or from src/.
      get_filename_component(folder "${file}" DIRECTORY)
      set(path "")
      if(EXISTS "${folder}/${included}")
        set(path "${folder}/${included}")
      elseif(EXISTS "${SOURCE_DIR}/${included}")
        set(path "${SOURCE_DIR}/${included}")
      endif()
      if(path)
        file(STRINGS "${path}" windows REGEX "public[ \t]+(Q(Dialog|Widget|MainWindow)|ActivatedDialog)")
        if(windows)
          string(APPEND failures "${shown}: includes a window: ${line}\n")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across the layers of src/:\n${failures}")
endif()
