# Checks that the folders of the core and of the window code depend on each other one way
# only: every #include "<layer>/<folder>/..." in src/<layer>/<folder>/ must name the folder
# itself or one the layer's table below allows, or a layer below (the window code stands on the
# core); the core never includes a Qt header. Run as a test, for one layer or both:
#   cmake -DSOURCE_DIR=<repo> [-DLAYERS=core;gui] -P cmake/check_layers.cmake
cmake_minimum_required(VERSION 3.22)

# The core: game stands on everything below it; attach and gamedata may read the executable's
# layout; base stands on nothing.
set(core_base "")
set(core_exe "base")
set(core_gamedata "base;exe")
set(core_attach "base;exe")
set(core_config "base")
set(core_game "base;exe;gamedata;attach;config")

# The window code: plain widgets at the bottom; frame (platform layer, messages, layout table,
# host interfaces) on them; the parts above it, each talking to the main window only through
# its host interface, where editor's edit rules serve the others; app, the main window, on top.
set(gui_widgets "")
set(gui_frame "widgets")
set(gui_editor "frame;widgets")
set(gui_attach "editor;frame;widgets")
set(gui_history "editor;frame;widgets")
set(gui_table "editor;frame;widgets")
set(gui_app "table;history;attach;editor;frame;widgets")

# The layers each layer stands on as a whole.
set(below_core "")
set(below_gui "core")

if(NOT DEFINED LAYERS)
  set(LAYERS core gui)
endif()

set(errors "")
set(count 0)
foreach(layer ${LAYERS})
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  list(LENGTH files n)
  math(EXPR count "${count} + ${n}")
  foreach(file ${files})
    file(RELATIVE_PATH rel "${SOURCE_DIR}/src/${layer}" "${file}")
    set(where "src/${layer}/${rel}")
    string(REGEX MATCH "^[^/]+" folder "${rel}")
    if(NOT DEFINED ${layer}_${folder})
      list(APPEND errors "${where}: folder '${folder}' has no place in the layer table")
      continue()
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(layer STREQUAL "core" AND line MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|qt[a-z]*/)")
        list(APPEND errors "${where}: includes Qt: ${line}")
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/([^/\"]+)/")
        set(target_layer "${CMAKE_MATCH_1}")
        set(target "${CMAKE_MATCH_2}")
        if(target_layer STREQUAL layer)
          if(NOT target STREQUAL folder AND NOT target IN_LIST ${layer}_${folder})
            list(APPEND errors "${where}: ${folder} -> ${target} runs against the layers: ${line}")
          endif()
        elseif(NOT target_layer IN_LIST below_${layer})
          list(APPEND errors "${where}: ${layer} does not stand on ${target_layer}: ${line}")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"[^/\"]+/")
        list(APPEND errors "${where}: ${layer} does not stand on what it includes: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "Include arrows that run the wrong way:\n${text}")
endif()
message(STATUS "${count} files of ${LAYERS}, every include runs one way")
