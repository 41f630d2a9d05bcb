# SPDX-License-Identifier: GPL-3.0-or-later
# The window built for Windows against Qt for Windows (tools/build_windows_qt.sh): the programs
# with Qt link the runtime DLLs; the DLLs and plugins they load are put beside them in the build
# folder, where the tests run them under Wine; the target windows_zip makes the portable zip.

# Where Qt for Windows is installed (its CMake package is at lib/cmake/Qt6 below it).
get_filename_component(TARVEX_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

set_target_properties(tarvex PROPERTIES WIN32_EXECUTABLE ON TARVEX_SHARED_RUNTIME ON)
foreach(program tarvex_gui_tests startup-probe-editor startup-probe-empty)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES TARVEX_SHARED_RUNTIME ON)
  endif()
endforeach()

set(TARVEX_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_ru.qm CACHE FILEPATH
    "Qt's own Russian texts (Debian: qt6-translations-l10n)")

# What the editor loads, as "source|folder beside the program" (folder "." for beside it): the
# Qt DLLs it links, the platform and style plugins Qt loads for it, Qt's Russian texts, and the
# compiler's runtime.
set(TARVEX_WINDOWS_RUNTIME
  "${TARVEX_QT_PREFIX}/bin/Qt6Core.dll|."
  "${TARVEX_QT_PREFIX}/bin/Qt6Gui.dll|."
  "${TARVEX_QT_PREFIX}/bin/Qt6Widgets.dll|."
  "${TARVEX_QT_PREFIX}/plugins/platforms/qwindows.dll|platforms"
  "${TARVEX_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll|styles"
  "${TARVEX_QT_TRANSLATIONS}|translations")
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
  endif()
  get_filename_component(found "${found}" REALPATH)
  list(APPEND TARVEX_WINDOWS_RUNTIME "${found}|.")
endforeach()
# What only the tests load besides.
set(TARVEX_WINDOWS_TEST_RUNTIME
  "${TARVEX_QT_PREFIX}/bin/Qt6Test.dll|."
  "${TARVEX_QT_PREFIX}/plugins/platforms/qoffscreen.dll|platforms")

# Copies each "source|folder" of the list named `list` below `destination`; the commands go
# into the variable named `out`.
function(tarvex_copy_commands out list destination)
  set(commands)
  foreach(entry IN LISTS ${list})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 source)
    list(GET parts 1 folder)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory "${destination}/${folder}"
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${destination}/${folder}/")
  endforeach()
  set(${out} ${commands} PARENT_SCOPE)
endfunction()

tarvex_copy_commands(runtime_copies TARVEX_WINDOWS_RUNTIME $<TARGET_FILE_DIR:tarvex>)
tarvex_copy_commands(test_runtime_copies TARVEX_WINDOWS_TEST_RUNTIME $<TARGET_FILE_DIR:tarvex>)
add_custom_target(windows_runtime ALL ${runtime_copies} ${test_runtime_copies}
  COMMENT "Putting the Qt and runtime DLLs beside the programs" VERBATIM)

# The portable zip: build-windows/tarvex-<version>-windows-x64.zip. Its folder holds the two
# programs (stripped), what the editor loads, the user manual (HTML, made by the Linux build:
# TARVEX_MANUAL_DIR) and the licence texts.
set(TARVEX_MANUAL_DIR "" CACHE PATH "The user manual put together by the Linux build (build/manual)")
set(TARVEX_ZIP_NAME tarvex-${PROJECT_VERSION}-windows-x64)
set(TARVEX_ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${TARVEX_ZIP_NAME})
set(TARVEX_ZIP ${CMAKE_BINARY_DIR}/${TARVEX_ZIP_NAME}.zip)

# The licences of what the zip carries: Debian's copyright files of the packages its parts come
# from (Qt's names every library bundled in Qt's DLLs), and an overview.
set(TARVEX_ZIP_LICENSES
  "/usr/share/doc/libqt6core6/copyright|qt6-base.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright|gcc-runtime.txt"
  "/usr/share/doc/mingw-w64-x86-64-dev/copyright|mingw-w64-winpthreads.txt"
  "/usr/share/doc/nlohmann-json3-dev/copyright|nlohmann-json.txt"
  "/usr/share/doc/rapidjson-dev/copyright|rapidjson.txt"
  "/usr/share/doc/libcli11-dev/copyright|cli11.txt"
  "/usr/share/doc/libstb-dev/copyright|stb.txt"
  "${TARVEX_IMAGEQUANT_SOURCE}/debian/copyright|libimagequant.txt"
  "/usr/share/common-licenses/LGPL-3|LGPL-3.txt")
# Qt for Windows is built from the source package of the host tools' version.
execute_process(COMMAND dpkg-query -W "-f=\${Version}" qt6-base-dev-tools
                OUTPUT_VARIABLE TARVEX_QT_DEBIAN_VERSION ERROR_QUIET)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/licenses.txt.in
               ${CMAKE_BINARY_DIR}/zip/licenses-overview.txt @ONLY)

tarvex_copy_commands(zip_runtime_copies TARVEX_WINDOWS_RUNTIME ${TARVEX_ZIP_STAGE})
set(zip_license_copies)
foreach(entry IN LISTS TARVEX_ZIP_LICENSES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 name)
  list(APPEND zip_license_copies COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${TARVEX_ZIP_STAGE}/licenses/${name}")
endforeach()
find_program(TARVEX_MINGW_STRIP x86_64-w64-mingw32-strip REQUIRED)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -DMANUAL=${TARVEX_MANUAL_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/windows_zip_check.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip/${TARVEX_ZIP_NAME} ${TARVEX_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVEX_ZIP_STAGE}/licenses
  COMMAND ${TARVEX_MINGW_STRIP} -o ${TARVEX_ZIP_STAGE}/tarvex.exe $<TARGET_FILE:tarvex>
  COMMAND ${TARVEX_MINGW_STRIP} -o ${TARVEX_ZIP_STAGE}/tarvex-cli.exe $<TARGET_FILE:tarvex-cli>
  ${zip_runtime_copies}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TARVEX_MANUAL_DIR} ${TARVEX_ZIP_STAGE}/manual
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${TARVEX_ZIP_STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/zip/licenses-overview.txt ${TARVEX_ZIP_STAGE}/licenses/README.txt
  ${zip_license_copies}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip ${CMAKE_COMMAND} -E tar cf ${TARVEX_ZIP} --format=zip ${TARVEX_ZIP_NAME}
  DEPENDS tarvex tarvex-cli
  COMMENT "Making ${TARVEX_ZIP}"
  VERBATIM)

# Under Wine: the window's --help reads right, and the unpacked zip starts on a virtual display,
# shows an item, saves and closes (make windows-gui-test runs the tests labelled "window").
add_test(NAME gui.HelpUnderWine COMMAND tarvex --help)
set_tests_properties(gui.HelpUnderWine PROPERTIES LABELS window
  ENVIRONMENT "WINEPREFIX=${TARVEX_WINE_PREFIX};LANG=C.UTF-8"
  PASS_REGULAR_EXPRESSION "Использование: tarvex \\[параметры\\]")
# The layout checks and the boxes' drawing on the windows platform itself, with Wine's GDI fonts
# on a virtual display, in Russian and in English (Qt's offscreen platform on Windows has no
# fonts, so the window tests skip them there). A prefix of their own, made with the fonts that
# Wine installs beside itself.
set(TARVEX_LAYOUT_TESTS_en "WindowFitTest.*:ItemEditorTest.ControlsFitInsideTheirGroups:ItemEditorTest.EveryBoxHasItsArrowsAndLabelInItsGroup")
set(TARVEX_LAYOUT_TESTS_ru "${TARVEX_LAYOUT_TESTS_en}:DeviceFitPageTest.*:ItemPicturesTest.*")
foreach(language ru en)
  add_test(NAME gui.LayoutUnderWindows.${language}
    COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:tarvex_gui_tests> -platform windows --gtest_filter=${TARVEX_LAYOUT_TESTS_${language}})
  set_tests_properties(gui.LayoutUnderWindows.${language} PROPERTIES LABELS window TIMEOUT 900
    RESOURCE_LOCK wine-display
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-display;TARVEX_WINE_DISPLAY=1;TARVEX_TEST_LANGUAGE=${language};LANG=C.UTF-8")
endforeach()
add_test(NAME gui.ZipStartsUnderWine
  COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/zip_smoke.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
          $<TARGET_FILE:make-game> ${TARVEX_ZIP} ${CMAKE_BINARY_DIR}/zip-smoke)
set_tests_properties(gui.ZipStartsUnderWine PROPERTIES LABELS window SKIP_RETURN_CODE 77 TIMEOUT 600)
