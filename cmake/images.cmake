# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex_images: pictures out of the game and into it as image files, over the core (no Qt),
# for the command-line program and the window alike. PNG reading and writing is stb's
# (header-only; a cross build takes a copy of its headers, mods.cmake); colour quantizing is
# libimagequant's, which Debian packages for the host only: a Windows build has none, and
# says so when asked to replace a picture.
if(CMAKE_CROSSCOMPILING)
  tarvex_host_headers(stb)
  set(TARVEX_STB_INCLUDE ${TARVEX_HOST_HEADERS}/stb)
  set(TARVEX_QUANTIZER OFF)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED stb)
  pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)
  set(TARVEX_STB_INCLUDE ${STB_INCLUDE_DIRS})
  set(TARVEX_QUANTIZER ON)
endif()

file(GLOB TARVEX_IMAGES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/images/*.cpp)
if(TARVEX_QUANTIZER)
  list(REMOVE_ITEM TARVEX_IMAGES_SOURCES ${CMAKE_SOURCE_DIR}/src/images/palette_quantizer_missing.cpp)
else()
  list(REMOVE_ITEM TARVEX_IMAGES_SOURCES ${CMAKE_SOURCE_DIR}/src/images/palette_quantizer.cpp)
endif()
add_library(tarvex_images STATIC ${TARVEX_IMAGES_SOURCES})
target_include_directories(tarvex_images PUBLIC ${CMAKE_SOURCE_DIR}/src)
# Only the headers: the implementation is compiled into image_files.cpp.
target_include_directories(tarvex_images SYSTEM PRIVATE ${TARVEX_STB_INCLUDE})
target_link_libraries(tarvex_images PUBLIC tarvex_core)
if(TARVEX_QUANTIZER)
  target_link_libraries(tarvex_images PRIVATE PkgConfig::IMAGEQUANT)
endif()
