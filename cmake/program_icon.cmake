# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon, from the one drawing resources/tarvex.svg. Where Qt has Qt Svg the window
# draws the drawing itself; Qt for Windows is built without it, and there the window takes a
# set of pictures rendered from the drawing at build time (rsvg-convert, Debian librsvg2-bin).
# A Windows program also carries the pictures as its icon resource (an .ico made by icotool,
# Debian icoutils), which the desktop shows for the file.
set(TARVEX_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/tarvex.svg)
set(TARVEX_ICON_DIR ${CMAKE_BINARY_DIR}/icon)
set(TARVEX_ICON_SIZES 16 24 32 48 64 128 256)

if(NOT TARGET Qt6::Svg OR WIN32)
  find_program(TARVEX_RSVG_CONVERT rsvg-convert REQUIRED)
  set(TARVEX_ICON_PICTURES)
  foreach(size IN LISTS TARVEX_ICON_SIZES)
    set(picture ${TARVEX_ICON_DIR}/tarvex-${size}.png)
    add_custom_command(OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVEX_ICON_DIR}
      COMMAND ${TARVEX_RSVG_CONVERT} --width=${size} --height=${size} --output=${picture} ${TARVEX_ICON_SVG}
      DEPENDS ${TARVEX_ICON_SVG}
      VERBATIM)
    list(APPEND TARVEX_ICON_PICTURES ${picture})
  endforeach()
endif()

if(TARGET Qt6::Svg)
  target_link_libraries(tarvex_gui PRIVATE Qt6::Svg)
  target_compile_definitions(tarvex_gui PRIVATE TARVEX_SVG_ICON)
  qt_add_resources(tarvex_gui tarvex_icon PREFIX "/" BASE resources FILES ${TARVEX_ICON_SVG})
else()
  qt_add_resources(tarvex_gui tarvex_icon PREFIX "/" BASE ${TARVEX_ICON_DIR} FILES ${TARVEX_ICON_PICTURES})
endif()

if(WIN32)
  find_program(TARVEX_ICOTOOL icotool REQUIRED)
  # The largest picture stays PNG inside the .ico, as Windows expects at 256 pixels.
  set(small_pictures ${TARVEX_ICON_PICTURES})
  list(REMOVE_AT small_pictures -1)
  list(GET TARVEX_ICON_PICTURES -1 large_picture)
  add_custom_command(OUTPUT ${TARVEX_ICON_DIR}/tarvex.ico
    COMMAND ${TARVEX_ICOTOOL} --create --output=${TARVEX_ICON_DIR}/tarvex.ico ${small_pictures}
            --raw=${large_picture}
    DEPENDS ${TARVEX_ICON_PICTURES}
    VERBATIM)
  configure_file(${CMAKE_SOURCE_DIR}/resources/windows/tarvex.rc.in ${TARVEX_ICON_DIR}/tarvex.rc @ONLY)
  # The .ico among the sources ties its making to the program.
  set_source_files_properties(${TARVEX_ICON_DIR}/tarvex.rc PROPERTIES
    OBJECT_DEPENDS ${TARVEX_ICON_DIR}/tarvex.ico)
  target_sources(tarvex PRIVATE ${TARVEX_ICON_DIR}/tarvex.rc ${TARVEX_ICON_DIR}/tarvex.ico)
endif()
