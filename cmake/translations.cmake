# SPDX-License-Identifier: GPL-3.0-or-later
# The window's translations: the Russian texts of the sources are the source texts, and
# translations/tarvex_<language>.ts holds what lupdate found with its translation. lrelease
# compiles each into the program's resources (":/i18n/tarvex_<language>.qm").
# `cmake --build build --target translations` brings the .ts files up to date with the sources;
# the test gui.TranslationsFinished fails while any text has no finished translation.
set(_tarvex_qt_bins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
find_program(TARVEX_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${_tarvex_qt_bins} REQUIRED)
find_program(TARVEX_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${_tarvex_qt_bins} REQUIRED)

set(TARVEX_LANGUAGES en)
# The core marks the texts it hands to the window (list entries, device names) without Qt.
set(TARVEX_LUPDATE_ARGUMENTS -I ${CMAKE_SOURCE_DIR}/src -locations none -no-obsolete -source-language ru
    -tr-function-alias QT_TRANSLATE_NOOP+=TARVEX_SHOWN_TEXT
    ${CMAKE_SOURCE_DIR}/src/gui ${CMAKE_SOURCE_DIR}/src/core)

set(_tarvex_qm_files)
set(_tarvex_ts_files)
foreach(language ${TARVEX_LANGUAGES})
  set(ts ${CMAKE_SOURCE_DIR}/translations/tarvex_${language}.ts)
  set(qm ${CMAKE_BINARY_DIR}/i18n/tarvex_${language}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/i18n
    COMMAND ${TARVEX_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the ${language} translation"
    VERBATIM)
  list(APPEND _tarvex_qm_files ${qm})
  list(APPEND _tarvex_ts_files ${ts})
endforeach()
set_source_files_properties(${_tarvex_qm_files} PROPERTIES GENERATED TRUE)
qt_add_resources(tarvex_gui tarvex_translations PREFIX "/i18n" BASE ${CMAKE_BINARY_DIR}/i18n
                 FILES ${_tarvex_qm_files})

add_custom_target(translations
  COMMAND ${TARVEX_LUPDATE} ${TARVEX_LUPDATE_ARGUMENTS} -ts ${_tarvex_ts_files}
  COMMENT "Bringing the translations up to date with the sources"
  VERBATIM)

add_test(NAME gui.TranslationsFinished
  COMMAND ${CMAKE_COMMAND} -DLUPDATE=${TARVEX_LUPDATE} "-DARGUMENTS=${TARVEX_LUPDATE_ARGUMENTS}"
          "-DTS_FILES=${_tarvex_ts_files}" -DWORK=${CMAKE_BINARY_DIR}/translations-check
          -P ${CMAKE_SOURCE_DIR}/cmake/check_translations.cmake)
