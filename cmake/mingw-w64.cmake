# SPDX-License-Identifier: GPL-3.0-or-later
# The project's Windows builds: MinGW-w64 (cmake/mingw-w64-base.cmake), with test programs run
# on this machine under Wine, in a Wine prefix of the build folder's own. How programs link the
# compiler's runtime is decided per program (cmake/windows.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-base.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
