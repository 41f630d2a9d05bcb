# SPDX-License-Identifier: GPL-3.0-or-later
# XXH3 for the checksums, from Debian's libxxhash-dev: header-only (XXH_INLINE_ALL) unless the
# library below is linked. A cross build gets a copy of just that header, as the command-line
# program's header-only libraries do.
find_path(TARVEX_XXHASH_DIR xxhash.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
if(CMAKE_CROSSCOMPILING)
  file(COPY ${TARVEX_XXHASH_DIR}/xxhash.h DESTINATION ${CMAKE_BINARY_DIR}/xxhash-header)
  target_include_directories(tarvex_core PRIVATE ${CMAKE_BINARY_DIR}/xxhash-header)
else()
  target_include_directories(tarvex_core PRIVATE ${TARVEX_XXHASH_DIR})
endif()
# Where Debian's library has the XXH3 that chooses its vector unit when it runs (x86-64), the
# checksums use it; elsewhere the header's own code is compiled in. The values are the same.
if(NOT CMAKE_CROSSCOMPILING AND EXISTS ${TARVEX_XXHASH_DIR}/xxh_x86dispatch.h)
  include(CheckLibraryExists)
  check_library_exists(xxhash XXH3_64bits_dispatch "" TARVEX_XXHASH_DISPATCH)
  if(TARVEX_XXHASH_DISPATCH)
    target_compile_definitions(tarvex_core PRIVATE TARVEX_XXHASH_DISPATCH)
    target_link_libraries(tarvex_core PRIVATE xxhash)
  endif()
endif()
