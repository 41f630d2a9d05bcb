# SPDX-License-Identifier: GPL-3.0-or-later
# The user manual: the HTML pages of doc/manual/ with pictures made by the window tests'
# screenshot tests. The build runs those tests (offscreen, in a home folder of the build folder)
# and puts the pages and pictures together in manual/ of the build folder, where the editor
# finds it beside itself; installed under share/doc/tarvex/manual/.
include(GNUInstallDirs)
set(TARVEX_MANUAL_DIR ${CMAKE_BINARY_DIR}/manual)
file(GLOB_RECURSE TARVEX_MANUAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/manual/*)
string(REPLACE "${TARVEX_TEST_HOME}" "${CMAKE_BINARY_DIR}/manual-home" _tarvex_manual_environment
       "${TARVEX_TEST_ENVIRONMENT}")
string(REPLACE ";" "|" _tarvex_manual_environment "${_tarvex_manual_environment}")
add_custom_command(OUTPUT ${TARVEX_MANUAL_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DTESTS=$<TARGET_FILE:tarvex_gui_tests>
          "-DENVIRONMENT=${_tarvex_manual_environment}"
          -DPAGES=${CMAKE_SOURCE_DIR}/doc/manual -DSCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots
          -DOUT=${TARVEX_MANUAL_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/build_manual.cmake
  DEPENDS tarvex_gui_tests ${TARVEX_MANUAL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/build_manual.cmake
  COMMENT "Making the manual's pictures and putting the manual together in ${TARVEX_MANUAL_DIR}"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${TARVEX_MANUAL_DIR}/index.html)
install(DIRECTORY ${TARVEX_MANUAL_DIR}/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/manual)
