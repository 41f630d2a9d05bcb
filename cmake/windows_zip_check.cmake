# SPDX-License-Identifier: GPL-3.0-or-later
# Before the zip is made (cmake/windows_gui.cmake): the user manual it carries must have been
# put together by the Linux build.
if(NOT EXISTS "${MANUAL}/index.html")
  message(FATAL_ERROR "No user manual in '${MANUAL}': build the Linux build's target 'manual' "
                      "and give its folder as TARVEX_MANUAL_DIR (make windows-zip does both)")
endif()
