# tarvex-cli: the item data on the command line, over the core only (no Qt). install.cmake
# installs it beside the editor.
# Both libraries are header-only. A cross build cannot take the host's packages as they are
# (their folder is /usr/include, which would put the host's C library before the target's), so
# it gets copies of just their headers.
if(CMAKE_CROSSCOMPILING)
  set(TARVEX_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
  foreach(dir nlohmann CLI)
    find_path(TARVEX_HOST_${dir} ${dir} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(COPY ${TARVEX_HOST_${dir}}/${dir} DESTINATION ${TARVEX_HOST_HEADERS})
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TARVEX_HOST_HEADERS})
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(CLI11 REQUIRED)
endif()

file(GLOB TARVEX_CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/cli/*.cpp)
list(REMOVE_ITEM TARVEX_CLI_SOURCES ${CMAKE_SOURCE_DIR}/src/cli/main.cpp)
add_library(tarvex_cli_lib STATIC ${TARVEX_CLI_SOURCES})
target_include_directories(tarvex_cli_lib PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tarvex_cli_lib PUBLIC tarvex_core nlohmann_json::nlohmann_json CLI11::CLI11)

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
  if(WIN32)
    tarvex_add_windows_test(cli.UnderWindows tarvex_cli_tests)
  else()
    gtest_discover_tests(tarvex_cli_tests TEST_PREFIX "cli." DISCOVERY_TIMEOUT 60)
  endif()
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
endif()
