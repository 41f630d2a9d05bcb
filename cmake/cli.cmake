# SPDX-License-Identifier: GPL-3.0-or-later
# tarvex-cli: the item data on the command line, over the mods library and the core (no Qt).
# install.cmake installs it beside the editor.
# CLI11 (header-only) reads the command line; the cross build takes a copy of its headers
# (mods.cmake).
if(CMAKE_CROSSCOMPILING)
  tarvex_host_headers(CLI)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TARVEX_HOST_HEADERS})
else()
  find_package(CLI11 REQUIRED)
endif()

file(GLOB TARVEX_CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/cli/*.cpp)
list(REMOVE_ITEM TARVEX_CLI_SOURCES ${CMAKE_SOURCE_DIR}/src/cli/main.cpp)
add_library(tarvex_cli_lib STATIC ${TARVEX_CLI_SOURCES})
target_include_directories(tarvex_cli_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tarvex_cli_lib PUBLIC tarvex_mods tarvex_images CLI11::CLI11)
# install.cmake checks that the window's product_info.h gives the same version.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/cli/commands.cpp PROPERTIES
  COMPILE_DEFINITIONS TARVEX_VERSION="${PROJECT_VERSION}")

add_executable(tarvex-cli ${CMAKE_SOURCE_DIR}/src/cli/main.cpp)
target_link_libraries(tarvex-cli PRIVATE tarvex_cli_lib)
if(WIN32)
  # wmain: the arguments as the system gives them, UTF-16.
  target_link_options(tarvex-cli PRIVATE -municode)
endif()

file(GLOB TARVEX_CLI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/cli/*.cpp)
if(TARVEX_CLI_TESTS)
  add_executable(tarvex_cli_tests ${TARVEX_CLI_TESTS})
  target_link_libraries(tarvex_cli_tests PRIVATE tarvex_cli_lib tarvex_testsupport GTest::gtest GTest::gtest_main)
  # The program itself, for the test that kills it in the middle of a save.
  target_compile_definitions(tarvex_cli_tests PRIVATE TARVEX_CLI_PROGRAM="$<TARGET_FILE:tarvex-cli>")
  add_dependencies(tarvex_cli_tests tarvex-cli)
  if(TARGET process-times)
    target_compile_definitions(tarvex_cli_tests PRIVATE TARVEX_PROCESS_TIMES="$<TARGET_FILE:process-times>")
    add_dependencies(tarvex_cli_tests process-times)
  endif()
  if(WIN32)
    tarvex_add_windows_test(cli.UnderWindows tarvex_cli_tests)
  else()
    gtest_discover_tests(tarvex_cli_tests TEST_PREFIX "cli." DISCOVERY_TIMEOUT 60)
  endif()
endif()

# The mod files diff writes against the JSON Schema shipped in docs/ (python3-jsonschema).
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME cli.ModFilesMatchTheirSchema
    COMMAND ${CMAKE_SOURCE_DIR}/tests/cli/mod_schema_test.sh $<TARGET_FILE:make-game> $<TARGET_FILE:tarvex-cli>
            ${CMAKE_SOURCE_DIR}/docs/tarvex-mod.schema.json)
endif()

# The Windows program itself under Wine, as a user runs it (tests/cli/windows_round_trip.sh).
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME cli.RoundTripUnderWine
    COMMAND ${CMAKE_SOURCE_DIR}/tests/cli/windows_round_trip.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:make-game> $<TARGET_FILE:tarvex-cli> ${CMAKE_BINARY_DIR}/cli-round-trip)
  set_tests_properties(cli.RoundTripUnderWine PROPERTIES ENVIRONMENT "WINEPREFIX=${TARVEX_WINE_PREFIX}")
endif()

if(TARGET bench_cli)
  target_link_libraries(bench_cli PRIVATE tarvex_cli_lib)
  # The benchmark that runs the program itself for its peak memory.
  if(TARGET process-times)
    target_compile_definitions(bench_cli PRIVATE TARVEX_CLI_PROGRAM="$<TARGET_FILE:tarvex-cli>"
                                                 TARVEX_PROCESS_TIMES="$<TARGET_FILE:process-times>")
    add_dependencies(bench_cli tarvex-cli process-times)
  endif()
endif()
