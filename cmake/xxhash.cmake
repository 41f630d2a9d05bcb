# SPDX-License-Identifier: GPL-3.0-or-later
# XXH3 for the checksums, used header-only (XXH_INLINE_ALL) from Debian's libxxhash-dev. A cross
# build gets a copy of just that header, as the command-line program's header-only libraries do.
find_path(TARVEX_XXHASH_DIR xxhash.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
if(CMAKE_CROSSCOMPILING)
  file(COPY ${TARVEX_XXHASH_DIR}/xxhash.h DESTINATION ${CMAKE_BINARY_DIR}/xxhash-header)
  target_include_directories(tarvex_core PRIVATE ${CMAKE_BINARY_DIR}/xxhash-header)
else()
  target_include_directories(tarvex_core PRIVATE ${TARVEX_XXHASH_DIR})
endif()
