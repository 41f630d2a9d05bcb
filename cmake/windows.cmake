# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows build does differently (cmake/mingw-w64.cmake): the core, the command-line
# program and their tests, and, against a Qt built for Windows (tools/build_windows_qt.sh), the
# window (cmake/windows_gui.cmake).

# Programs without Qt link the compiler's runtime statically and run on a bare Windows with
# nothing beside them. Programs with Qt use the runtime DLLs that Qt's own DLLs use: a process
# holds one C++ runtime. Such programs set the target property TARVEX_SHARED_RUNTIME.
add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:TARVEX_SHARED_RUNTIME>>>:-static;-static-libgcc;-static-libstdc++>")

# GoogleTest: Debian packages it only for the host, so a cross build compiles it from the
# sources that libgtest-dev installs, as a static library of this build.
set(TARVEX_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for builds that lack a GoogleTest package")
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  if(NOT EXISTS ${TARVEX_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest for this target: install it, or set TARVEX_GTEST_SOURCE_DIR "
                        "to its sources (Debian: libgtest-dev installs them in /usr/src/googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_SHARED_LIBS OFF)
  add_subdirectory(${TARVEX_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Test programs that run on the build machine through an emulator (Wine) start a few processes
# per program, not one per test: each start of a Windows program under Wine costs about a
# second. The program's tests are split into shards (GoogleTest's own sharding) that CTest runs
# side by side. Wine keeps its state in a prefix of this build folder; the first start creates it.
set(TARVEX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(TARVEX_WINDOWS_TEST_SHARDS 4 CACHE STRING "Shards each Windows test program is split into")
# ENVIRONMENT names further variables of the test runs ("NAME=value" each), LABELS CTest's labels.
function(tarvex_add_windows_test name target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENVIRONMENT;LABELS")
  math(EXPR last "${TARVEX_WINDOWS_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.${shard} COMMAND ${target} ${arg_UNPARSED_ARGUMENTS})
    set_tests_properties(${name}.${shard} PROPERTIES ENVIRONMENT
      "WINEPREFIX=${TARVEX_WINE_PREFIX};GTEST_TOTAL_SHARDS=${TARVEX_WINDOWS_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};${arg_ENVIRONMENT}")
    if(arg_LABELS)
      set_tests_properties(${name}.${shard} PROPERTIES LABELS "${arg_LABELS}")
    endif()
  endforeach()
endfunction()
