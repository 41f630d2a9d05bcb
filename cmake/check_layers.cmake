# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the layers of the code and the folders inside them depend on each other one way
# only: every #include "<layer>/<folder>/..." in src/<layer>/<folder>/ must name the folder
# itself or one the layer's table below allows, or a layer below; mods and cli have no folders
# of their own. Only the window code includes Qt. Run as a test, for some layers or all:
#   cmake -DSOURCE_DIR=<repo> [-DLAYERS=core;mods;cli;gui] -P cmake/check_layers.cmake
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
set(gui_mod_files "frame;widgets")
set(gui_app "mod_files;table;history;attach;editor;frame;widgets")

# Layers whose files lie in the layer's folder itself.
set(flat_layers mods images cli)

# The layers each layer stands on as a whole: the mods library (tables of cells, mod files) and
# the image files (PNG, colour quantizing) on the core; the command-line program and the window
# on all three.
set(below_core "")
set(below_mods "core")
set(below_images "core")
set(below_cli "core;mods;images")
set(below_gui "core;mods;images")

if(NOT DEFINED LAYERS)
  set(LAYERS core mods images cli gui)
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
    set(folder "")
    if(NOT layer IN_LIST flat_layers)
      string(REGEX MATCH "^[^/]+" folder "${rel}")
      if(NOT DEFINED ${layer}_${folder})
        list(APPEND errors "${where}: folder '${folder}' has no place in the layer table")
        continue()
      endif()
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(NOT layer STREQUAL "gui" AND line MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|qt[a-z]*/)")
        list(APPEND errors "${where}: includes Qt: ${line}")
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/([^\"]*)\"")
        set(target_layer "${CMAKE_MATCH_1}")
        set(rest "${CMAKE_MATCH_2}")
        if(NOT target_layer STREQUAL layer)
          if(NOT target_layer IN_LIST below_${layer})
            list(APPEND errors "${where}: ${layer} does not stand on ${target_layer}: ${line}")
          endif()
        elseif(NOT layer IN_LIST flat_layers)
          if(NOT rest MATCHES "^([^/]+)/")
            list(APPEND errors "${where}: ${layer} does not stand on what it includes: ${line}")
          elseif(NOT CMAKE_MATCH_1 STREQUAL folder AND NOT CMAKE_MATCH_1 IN_LIST ${layer}_${folder})
            list(APPEND errors "${where}: ${folder} -> ${CMAKE_MATCH_1} runs against the layers: ${line}")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "Include arrows that run the wrong way:\n${text}")
endif()
message(STATUS "${count} files of ${LAYERS}, every include runs one way")
