# tarvex-cli: the item data on the command line, over the core only (no Qt). install.cmake
# installs it beside the editor.
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_path(CSV_INCLUDE_DIR csv.h REQUIRED)
find_library(CSV_LIBRARY csv REQUIRED)

file(GLOB TARVEX_CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/cli/*.cpp)
list(REMOVE_ITEM TARVEX_CLI_SOURCES ${CMAKE_SOURCE_DIR}/src/cli/main.cpp)
add_library(tarvex_cli_lib STATIC ${TARVEX_CLI_SOURCES})
target_include_directories(tarvex_cli_lib PUBLIC ${CMAKE_SOURCE_DIR}/src ${CSV_INCLUDE_DIR})
target_link_libraries(tarvex_cli_lib PUBLIC tarvex_core nlohmann_json::nlohmann_json CLI11::CLI11 ${CSV_LIBRARY})

add_executable(tarvex-cli ${CMAKE_SOURCE_DIR}/src/cli/main.cpp)
target_link_libraries(tarvex-cli PRIVATE tarvex_cli_lib)

file(GLOB TARVEX_CLI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/cli/*.cpp)
if(TARVEX_CLI_TESTS)
  add_executable(tarvex_cli_tests ${TARVEX_CLI_TESTS})
  target_link_libraries(tarvex_cli_tests PRIVATE tarvex_cli_lib tarvex_testsupport GTest::gtest GTest::gtest_main)
  gtest_discover_tests(tarvex_cli_tests TEST_PREFIX "cli." DISCOVERY_TIMEOUT 60)
endif()

if(TARGET bench_cli)
  target_link_libraries(bench_cli PRIVATE tarvex_cli_lib)
endif()
