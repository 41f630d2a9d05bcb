# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the product as desktop programs (cmake --install) and its Debian package
# (make package). Included at the end of the top-level list, once every program target exists.
include(GNUInstallDirs)

# The product's names and makers, as the program itself shows them.
file(STRINGS src/gui/app/product_info.h TARVEX_PRODUCT_LINES ENCODING UTF-8 REGEX "constexpr char k[A-Za-z]+\\[\\]")
foreach(line IN LISTS TARVEX_PRODUCT_LINES)
  if(line MATCHES "k([A-Za-z]+)\\[\\] = \"([^\"]*)\"")
    set(TARVEX_PRODUCT_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT TARVEX_PRODUCT_Version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "product_info.h says version ${TARVEX_PRODUCT_Version}, the project ${PROJECT_VERSION}")
endif()

# Every program of the product goes to bin/: the editor and, when it is built, the command-line
# program beside it.
set(TARVEX_INSTALLED_PROGRAMS)
foreach(program tarvex tarvex-cli)
  if(TARGET ${program})
    list(APPEND TARVEX_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()
if(TARVEX_INSTALLED_PROGRAMS)
  install(TARGETS ${TARVEX_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The editor's desktop entry (menus, "Open with" for the game's executable) and its icon.
if(TARGET tarvex)
  install(FILES resources/tarvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/tarvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The manual pages of the programs, with this version, compressed as Debian keeps them.
foreach(program IN LISTS TARVEX_INSTALLED_PROGRAMS)
  configure_file(resources/man/${program}.1 ${CMAKE_BINARY_DIR}/man/${program}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${program}.1.gz
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/man/${program}.1 > ${CMAKE_BINARY_DIR}/man/${program}.1.gz
    DEPENDS ${CMAKE_BINARY_DIR}/man/${program}.1
    COMMENT "Compressing the manual page of ${program}")
  list(APPEND TARVEX_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
endforeach()
if(TARVEX_MAN_PAGES)
  add_custom_target(man_pages ALL DEPENDS ${TARVEX_MAN_PAGES})
  install(FILES ${TARVEX_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Debian's documents of a package, installed with any install: the copyright file in its
# machine-readable form, and the changelog compressed as Debian keeps it.
configure_file(resources/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
file(STRINGS resources/debian/changelog TARVEX_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TARVEX_CHANGELOG_TOP MATCHES "^${TARVEX_PRODUCT_Program} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/debian/changelog begins with '${TARVEX_CHANGELOG_TOP}', not version ${PROJECT_VERSION}")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/resources/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS resources/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(debian_documents ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The mod file's JSON Schema, for text editors that check a mod written by hand.
install(FILES docs/tarvex-mod.schema.json DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TARVEX_PRODUCT_Program})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TARVEX_PRODUCT_Author}")
set(CPACK_PACKAGE_CONTACT "${TARVEX_PRODUCT_Author} <${TARVEX_PRODUCT_Mail}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "item editor for the game Kordale")
set(CPACK_PACKAGE_DESCRIPTION
    "${TARVEX_PRODUCT_Name} edits the item data that the game Kordale keeps compiled into its
executable: weights, prices, weapon and armour figures, names and descriptions, and which
attachments fit which weapon. Its interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${TARVEX_PRODUCT_Site}")
# The libraries come from the programs themselves; Qt's window-system plugins are loaded at
# run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (standard buttons, file dialogs) are shown in Russian from its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# The layout is measured with the metric-compatible fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
# xdg-open opens documents, the manual and links where the desktop has no opener of its own;
# it pulls in many Perl packages, so it is only suggested.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)

# The Linux install's layout; the Windows build is handed out as its zip (windows_gui.cmake).
if(TARGET tarvex AND NOT WIN32)
  add_test(NAME install.DesktopProgramInTemporaryPrefix
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${PROJECT_VERSION})
  set_tests_properties(install.DesktopProgramInTemporaryPrefix PROPERTIES SKIP_RETURN_CODE 77)
endif()
