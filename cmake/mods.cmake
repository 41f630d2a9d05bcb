# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex_mods: the item data as tables of named cells, the changes between two games field by
# field, mod files and their three-way apply. Over the core only (no Qt), for the command-line
# program and the window alike.
# Its libraries are header-only: nlohmann-json holds the JSON documents, RapidJSON's reader
# parses them (several times faster). A cross build cannot take the host's packages as they are
# (their folder is /usr/include, which would put the host's C library before the target's), so
# it gets copies of just their headers; tarvex_host_headers() makes them for cli.cmake too.
function(tarvex_host_headers)
  set(TARVEX_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers PARENT_SCOPE)
  foreach(dir ${ARGN})
    find_path(TARVEX_HOST_${dir} ${dir} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(COPY ${TARVEX_HOST_${dir}}/${dir} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
  endforeach()
endfunction()

if(CMAKE_CROSSCOMPILING)
  tarvex_host_headers(nlohmann rapidjson)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  add_library(tarvex_rapidjson INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json tarvex_rapidjson PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TARVEX_HOST_HEADERS})
else()
  find_package(nlohmann_json 3 REQUIRED)
  # Its package gives a folder, no target.
  find_package(RapidJSON REQUIRED)
  add_library(tarvex_rapidjson INTERFACE IMPORTED)
  set_target_properties(tarvex_rapidjson PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${RAPIDJSON_INCLUDE_DIRS}")
endif()

file(GLOB TARVEX_MODS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/mods/*.cpp)
add_library(tarvex_mods STATIC ${TARVEX_MODS_SOURCES})
target_include_directories(tarvex_mods PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tarvex_mods PUBLIC tarvex_core nlohmann_json::nlohmann_json PRIVATE tarvex_rapidjson)

# RapidJSON's parse stack adds an offset to its still null pointer before its first allocation
# (a pointer never used); the sanitizers' pointer-overflow check would stop there.
if(TARVEX_SANITIZE OR TARVEX_FUZZ)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/mods/input_text.cpp PROPERTIES
    COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
endif()
