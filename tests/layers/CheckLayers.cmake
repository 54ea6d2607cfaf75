# Fails when a source file includes across a layer of the tree:
# - src/platform is the bottom layer: it includes nothing of core, members, companions or programs;
# - the shared widgets (src/widgets) stand between core and the subsystems: they include nothing
#   above core, core includes none of them, and no file reaches for them in members/widgets;
# - the data module (src/core/data) and the record rules (src/core/rules) include no window: no
#   widget header of Qt and no project header that declares a dialog or widget. They talk to the
#   user only through the prompt service;
# - no two folders of src/core include each other: a folder's work leans on the folders below it;
# - the print run and its outputs (src/printing/run, src/printing/outputs) include nothing of the
#   print-names window (src/printing/window): the window hands them its choices as a value; the
#   outputs include nothing of the run that drives them.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.16)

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
    if(line MATCHES "\"(core|widgets|members|companions|programs)/")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND failures "${shown}: the platform includes a layer above it: ${line}\n")
    endif()
  endforeach()
endforeach()

# The floor of the shared widgets.
set(above_widgets "members|printing|contributions|attendance|modules|prospects|maintenance|companions|programs")
file(GLOB_RECURSE widget_files "${SOURCE_DIR}/widgets/*.h" "${SOURCE_DIR}/widgets/*.cpp")
foreach(file IN LISTS widget_files)
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"(${above_widgets})/")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND failures "${shown}: the shared widgets include a layer above them: ${line}\n")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE all_files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file IN LISTS all_files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"members/widgets/")
      string(APPEND failures "${shown}: the shared widgets live in src/widgets: ${line}\n")
    elseif(shown MATCHES "^core/" AND line MATCHES "\"widgets/")
      string(APPEND failures "${shown}: core includes the shared widgets above it: ${line}\n")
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

# Folders of src/core that include each other.
file(GLOB_RECURSE core_files "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp")
set(edges "")
foreach(file IN LISTS core_files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}/core" "${file}")
  if(NOT shown MATCHES "^([^/]+)/")
    continue() # the files at the top of core belong to no folder
  endif()
  set(from "${CMAKE_MATCH_1}")
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"core/([^/\"]+)/" AND NOT CMAKE_MATCH_1 STREQUAL from)
      list(APPEND edges "${from}>${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES edges)
foreach(edge IN LISTS edges)
  string(REPLACE ">" ";" ends "${edge}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(from STRLESS to AND "${to}>${from}" IN_LIST edges)
    string(APPEND failures "core/${from} and core/${to} include each other\n")
  endif()
endforeach()

# The print run and its outputs below the print-names window, the outputs below the run.
file(GLOB_RECURSE print_run_files
     "${SOURCE_DIR}/printing/run/*.h" "${SOURCE_DIR}/printing/run/*.cpp"
     "${SOURCE_DIR}/printing/outputs/*.h" "${SOURCE_DIR}/printing/outputs/*.cpp")
foreach(file IN LISTS print_run_files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"printing/window/")
      string(APPEND failures "${shown}: the print run includes the print-names window: ${line}\n")
    elseif(shown MATCHES "^printing/outputs/" AND line MATCHES "\"printing/run/")
      string(APPEND failures "${shown}: an output includes the run that drives it: ${line}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across the layers of src/:\n${failures}")
endif()
