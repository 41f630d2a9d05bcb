# Checks that the core's folders depend on each other one way only: every
# #include "core/<folder>/..." in src/core/<folder>/ must name the folder itself or one the
# table below allows, and no core file includes a Qt header. Run as a test:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layers.cmake
# Allowed arrows (the table has no circle): game stands on everything below it; attach and
# gamedata may read the executable's layout; base stands on nothing.
cmake_minimum_required(VERSION 3.22)
set(ALLOWED_base "")
set(ALLOWED_exe "base")
set(ALLOWED_gamedata "base;exe")
set(ALLOWED_attach "base;exe")
set(ALLOWED_config "base")
set(ALLOWED_game "base;exe;gamedata;attach;config")

file(GLOB_RECURSE files "${SOURCE_DIR}/src/core/*.h" "${SOURCE_DIR}/src/core/*.cpp")
set(errors "")
foreach(file ${files})
  file(RELATIVE_PATH rel "${SOURCE_DIR}/src/core" "${file}")
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  if(NOT DEFINED ALLOWED_${folder})
    list(APPEND errors "src/core/${rel}: folder '${folder}' has no place in the layer table")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|qt[a-z]*/)")
      list(APPEND errors "src/core/${rel}: includes Qt: ${line}")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"(gui|cli)/")
      list(APPEND errors "src/core/${rel}: includes a layer above the core: ${line}")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"core/([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target STREQUAL folder AND NOT target IN_LIST ALLOWED_${folder})
        list(APPEND errors "src/core/${rel}: ${folder} -> ${target} runs against the layers: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n" text)
  message(FATAL_ERROR "Include arrows that run the wrong way:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} core files, every include runs one way")
