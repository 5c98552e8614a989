# The program is built in layers, one static library per folder:
#
#   stop      the failure report and stop, the code locations
#   cli       the companions' command line, --help and --version, the writer
#   shared    the shared records (include/shared, headers only)
#   file      the file layer (POSIX or Win32) and the text reader
#   screens   style tables, definition lines, screen writer, entry layout
#   record    the existing-screen check and the run record
#   run       the configuration reader, the run sequence
#   terminal  what a caller's terminal shows of a screen (libvterm)
#   lint      talvorik-lint's checks
#   view      talvorik-view's forms: text, HTML pages, pictures, level bands
#
# talvorik_layer(NAME SOURCES ... USES ...) builds the folder NAME into the
# library talvorik_NAME. USES lists the folders it may use, and
# target_link_libraries gets exactly that list. Each library compiles
# against an include root of its own, made of links to its folder and to
# the folders it may use, directly or through them: an include that names a
# folder above it ("run/run_sequence.h" from screens) is not found and the build
# fails.
set(talvorik_layer_roots ${CMAKE_BINARY_DIR}/layers)

function(talvorik_folder_path folder out)
  if(folder STREQUAL "shared")
    set(${out} ${PROJECT_SOURCE_DIR}/include/shared PARENT_SCOPE)
  else()
    set(${out} ${PROJECT_SOURCE_DIR}/src/${folder} PARENT_SCOPE)
  endif()
endfunction()

# talvorik_layer_root(NAME FOLDERS...): the include root of NAME, linking
# every one of FOLDERS.
function(talvorik_layer_root name)
  set(root ${talvorik_layer_roots}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    talvorik_folder_path(${folder} path)
    file(CREATE_LINK ${path} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

function(talvorik_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  set(visible ${name})
  foreach(used IN LISTS arg_USES)
    get_property(below GLOBAL PROPERTY talvorik_visible_${used})
    if(NOT below)
      message(FATAL_ERROR "layer ${name} uses ${used}, which is not built before it")
    endif()
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY talvorik_visible_${name} ${visible})
  talvorik_layer_root(${name} ${visible})

  set(target talvorik_${name})
  list(TRANSFORM arg_USES PREPEND talvorik_ OUTPUT_VARIABLE used_targets)
  if(arg_SOURCES)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PRIVATE ${talvorik_layer_roots}/${name})
    target_link_libraries(${target} PUBLIC ${used_targets})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${used_targets})
  endif()
endfunction()

# talvorik_layer_program(TARGET LAYER): TARGET (an executable of the folder
# LAYER) sees what LAYER sees and links it.
function(talvorik_layer_program target layer)
  target_include_directories(${target} PRIVATE ${talvorik_layer_roots}/${layer})
  target_link_libraries(${target} PRIVATE talvorik_${layer})
endfunction()
