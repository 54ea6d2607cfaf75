# Fails when a source file includes across a layer of the tree:
# - src/platform is the bottom layer: it includes nothing of core, members, companions or programs;
# - the shared widgets (src/widgets) stand between core and the subsystems: they include nothing
#   above core, core includes none of them, and no file reaches for them in members/widgets;
# - the data module (src/core/data) and the record rules (src/core/rules) include no window: no
#   widget header of Qt and no project header that declares a dialog or widget. They talk to the
#   user only through the prompt service;
# - the print run and its outputs (src/printing/run, src/printing/outputs) include nothing of the
#   print-names window (src/printing/window) nor of its model and control states (src/printing/names):
#   the window hands them its choices as a value; the outputs include nothing of the run that
#   drives them; of the shared widgets they include the status display alone, and only the column
#   run (printing/run/PrintColumnRun) reaches for the print column itself;
# - the print-names model (src/printing/names) includes nothing of the print-names window
#   (src/printing/window) nor of the macro and wizard dialogs (src/printing/macros, wizard) that
#   work on it;
# - above the data layer (src/platform/db) the rights are asked through platform/db/Permissions.h:
#   no file includes the rights hook (platform/db/AccessPolicy.h) but the group rights that the
#   programs install as that hook (src/core/users/GroupRightsPolicy).
# That no folders (those of core among them) include each other round a loop, CheckLoops.cmake tells.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.16)
include("${CMAKE_CURRENT_LIST_DIR}/IncludedFile.cmake")

set(failures "")

function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The .h and .cpp files of the given folders of src/ (the whole of src/ for ".").
function(sources_under out)
  set(globs "")
  foreach(folder IN LISTS ARGN)
    set(root "${SOURCE_DIR}/${folder}")
    if(folder STREQUAL ".")
      set(root "${SOURCE_DIR}")
    endif()
    list(APPEND globs "${root}/*.h" "${root}/*.cpp")
  endforeach()
  file(GLOB_RECURSE files ${globs})
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# A failure for each include of `files` that matches `pattern`, told as "<file>: <message>: <line>".
function(forbid_includes files pattern message)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    includes_of("${file}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "${pattern}")
        string(APPEND failures "${shown}: ${message}: ${line}\n")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Bottom layer.
sources_under(platform_files platform)
forbid_includes("${platform_files}" "\"(core|widgets|members|companions|programs)/"
                "the platform includes a layer above it")

# The floor of the shared widgets.
set(above_widgets "members|printing|contributions|attendance|modules|prospects|maintenance|companions|programs")
sources_under(widget_files widgets)
forbid_includes("${widget_files}" "\"(${above_widgets})/" "the shared widgets include a layer above them")
sources_under(all_files .)
forbid_includes("${all_files}" "\"members/widgets/" "the shared widgets live in src/widgets")
sources_under(core_files core)
forbid_includes("${core_files}" "\"widgets/" "core includes the shared widgets above it")

# No window in the data module or the record rules.
set(widget_headers "QDialog|QWidget|QMainWindow|QMessageBox|QApplication|QtWidgets|QPushButton|QLabel|QLineEdit|QComboBox|QTableView|QListWidget|QFileDialog|QInputDialog|QProgressDialog|QMenu|QAction")
set(window_layers "members|companions|programs")
sources_under(windowless_files core/data core/rules)
forbid_includes("${windowless_files}" "<(${widget_headers})>" "includes a widget header")
forbid_includes("${windowless_files}" "\"(${window_layers})/" "includes a window layer")
# Nor a project header of a layer below that declares a window.
foreach(file IN LISTS windowless_files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(included MATCHES "^(${window_layers})/")
      continue() # told above
    endif()
    included_file("${file}" "${included}" path)
    if(path)
      file(STRINGS "${SOURCE_DIR}/${path}" windows REGEX "public[ \t]+(Q(Dialog|Widget|MainWindow)|((qel::)?ui::)?ActivatedDialog)")
      if(windows)
        string(APPEND failures "${shown}: includes a window: ${line}\n")
      endif()
    endif()
  endforeach()
endforeach()

# The print run and its outputs below the print-names window and its model, the outputs below the run.
sources_under(print_run_files printing/run printing/outputs)
forbid_includes("${print_run_files}" "\"printing/(window|names)/"
                "the print run includes the print-names window or its model")
sources_under(output_files printing/outputs)
forbid_includes("${output_files}" "\"printing/run/" "an output includes the run that drives it")
# Of the widgets the run and its outputs see the status display; the column run alone sees the column.
set(status_only_files "${print_run_files}")
list(FILTER status_only_files EXCLUDE REGEX "/printing/run/PrintColumnRun\\.(h|cpp)$")
foreach(file IN LISTS status_only_files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  includes_of("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"widgets/([^\"]+)\"" AND NOT CMAKE_MATCH_1 STREQUAL "PrintStatusDisplay.h")
      string(APPEND failures "${shown}: the print run reaches past the status display into the widgets: ${line}\n")
    endif()
  endforeach()
endforeach()

# The print-names model below its window and the dialogs that work on it.
sources_under(print_names_files printing/names)
forbid_includes("${print_names_files}" "\"printing/(window|macros|wizard)/"
                "the print-names model includes its window or a dialog above it")

# The rights asked through their face above the data layer.
set(rights_askers "${all_files}")
list(FILTER rights_askers EXCLUDE REGEX "/platform/db/[^/]+$|/core/users/GroupRightsPolicy\\.(h|cpp)$")
forbid_includes("${rights_askers}" "\"platform/db/AccessPolicy\\.h\"" "asks the rights past platform/db/Permissions.h")

if(failures)
  message(FATAL_ERROR "Includes across the layers of src/:\n${failures}")
endif()
