# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex_images: pictures out of the game and into it as image files, over the core (no Qt),
# for the command-line program and the window alike. PNG reading and writing is stb's
# (header-only; a cross build takes a copy of its headers, mods.cmake); colour quantizing is
# libimagequant's, which Debian packages for the host only: a Windows build compiles it from
# Debian's source package of the same version (tools/debian_source.sh, fetched once into
# TARVEX_SOURCE_CACHE).
if(CMAKE_CROSSCOMPILING)
  tarvex_host_headers(stb)
  set(TARVEX_STB_INCLUDE ${TARVEX_HOST_HEADERS}/stb)
  set(TARVEX_SOURCE_CACHE "$ENV{HOME}/.cache/tarvex" CACHE PATH
      "Where the Windows build keeps the Debian source packages it compiles")
  execute_process(COMMAND dpkg-query -W -f=\${Version} libimagequant-dev
                  OUTPUT_VARIABLE TARVEX_IMAGEQUANT_VERSION ERROR_QUIET)
  if(NOT TARVEX_IMAGEQUANT_VERSION)
    execute_process(COMMAND apt-cache show --no-all-versions libimagequant-dev
                    OUTPUT_VARIABLE apt_show ERROR_QUIET)
    string(REGEX MATCH "Version: ([^\n]+)" apt_version "${apt_show}")
    set(TARVEX_IMAGEQUANT_VERSION "${CMAKE_MATCH_1}")
  endif()
  if(NOT TARVEX_IMAGEQUANT_VERSION)
    message(FATAL_ERROR "libimagequant: Debian knows no version of libimagequant-dev to take the source of")
  endif()
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/debian_source.sh ${TARVEX_SOURCE_CACHE}
                          libimagequant ${TARVEX_IMAGEQUANT_VERSION}
                  OUTPUT_VARIABLE TARVEX_IMAGEQUANT_SOURCE OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0 OR NOT EXISTS "${TARVEX_IMAGEQUANT_SOURCE}/libimagequant.h")
    message(FATAL_ERROR "libimagequant ${TARVEX_IMAGEQUANT_VERSION}: its Debian source could not be fetched into ${TARVEX_SOURCE_CACHE}")
  endif()
  enable_language(C)
  add_library(tarvex_imagequant STATIC)
  foreach(name libimagequant blur kmeans mediancut mempool nearest pam)
    target_sources(tarvex_imagequant PRIVATE ${TARVEX_IMAGEQUANT_SOURCE}/${name}.c)
  endforeach()
  target_include_directories(tarvex_imagequant SYSTEM PUBLIC ${TARVEX_IMAGEQUANT_SOURCE})
  # As the library's own build sets it: C99 and SSE on x86-64; no OpenMP (one picture is small).
  set_target_properties(tarvex_imagequant PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
  target_compile_definitions(tarvex_imagequant PRIVATE USE_SSE=1 NDEBUG)
  target_compile_options(tarvex_imagequant PRIVATE -w -O2)
  set(TARVEX_IMAGEQUANT_LIBRARY tarvex_imagequant)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED stb)
  pkg_check_modules(IMAGEQUANT REQUIRED IMPORTED_TARGET imagequant)
  set(TARVEX_STB_INCLUDE ${STB_INCLUDE_DIRS})
  set(TARVEX_IMAGEQUANT_LIBRARY PkgConfig::IMAGEQUANT)
endif()

file(GLOB TARVEX_IMAGES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/images/*.cpp)
add_library(tarvex_images STATIC ${TARVEX_IMAGES_SOURCES})
target_include_directories(tarvex_images PUBLIC ${CMAKE_SOURCE_DIR}/src)
# Only the headers: the implementation is compiled into image_files.cpp.
target_include_directories(tarvex_images SYSTEM PRIVATE ${TARVEX_STB_INCLUDE})
target_link_libraries(tarvex_images PUBLIC tarvex_core)
target_link_libraries(tarvex_images PRIVATE ${TARVEX_IMAGEQUANT_LIBRARY})
