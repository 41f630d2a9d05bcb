# SPDX-License-Identifier: GPL-3.0-or-later
# Tests never write into the home folder of whoever runs them, nor reach their display: every
# test runs on Qt's offscreen platform with HOME and the XDG folders pointed at test-home/ of
# the build folder (the program's backups and configuration, Qt's and fontconfig's files all go
# there). A fixture empties it before a run and lists the real home folder; the last test
# compares the listing.
set(TARVEX_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(TARVEX_TEST_ENVIRONMENT
  QT_QPA_PLATFORM=offscreen
  HOME=${TARVEX_TEST_HOME}
  XDG_CONFIG_HOME=${TARVEX_TEST_HOME}/.config
  XDG_DATA_HOME=${TARVEX_TEST_HOME}/.local/share
  XDG_STATE_HOME=${TARVEX_TEST_HOME}/.local/state
  XDG_CACHE_HOME=${TARVEX_TEST_HOME}/.cache
  XDG_RUNTIME_DIR=${TARVEX_TEST_HOME}/runtime)

set(_tarvex_home_listing ${CMAKE_BINARY_DIR}/test-home.listing)
add_test(NAME home.PrepareTestHome
  COMMAND ${CMAKE_SOURCE_DIR}/tests/test_home.sh prepare ${TARVEX_TEST_HOME} ${_tarvex_home_listing})
add_test(NAME home.RealHomeUntouched
  COMMAND ${CMAKE_SOURCE_DIR}/tests/test_home.sh check ${TARVEX_TEST_HOME} ${_tarvex_home_listing})
set_tests_properties(home.PrepareTestHome PROPERTIES FIXTURES_SETUP test_home)
set_tests_properties(home.RealHomeUntouched PROPERTIES FIXTURES_CLEANUP test_home)

# Called once every test of the folder exists, with the test programs whose tests
# gtest_discover_tests adds. Tests added by name get the environment here; the discovered ones
# are known only when CTest reads the discovery's files, so a file CTest reads after those
# (gtest_discover_tests cannot pass a list of variables through its PROPERTIES) gives them
# theirs.
function(tarvex_run_tests_in_test_home)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    if(test MATCHES "^home\\.")
      continue()
    endif()
    get_test_property(${test} ENVIRONMENT environment)
    if(NOT environment)
      set(environment)
    endif()
    list(APPEND environment ${TARVEX_TEST_ENVIRONMENT})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED test_home)
  endforeach()

  set(script "# Written by cmake/test_home.cmake.\n")
  foreach(program IN LISTS ARGN)
    if(TARGET ${program})
      string(APPEND script "foreach(test IN LISTS ${program}_TESTS)\n"
        "  set_tests_properties(\"\${test}\" PROPERTIES\n"
        "    ENVIRONMENT \"${TARVEX_TEST_ENVIRONMENT}\" FIXTURES_REQUIRED test_home)\n"
        "endforeach()\n")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/test_home_properties.cmake "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/test_home_properties.cmake)
endfunction()
