# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lupdate over the sources into a copy of each translation file (in WORK) and fails when
# a text has no finished translation: a new or changed text of the sources, or one left
# unfinished. Run by the test gui.TranslationsFinished.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(unfinished)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK})
  execute_process(COMMAND ${LUPDATE} ${ARGUMENTS} -ts ${WORK}/${name}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  file(READ ${WORK}/${name} text)
  # Each message: its source and whether its translation is unfinished.
  string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\"" found "${text}")
  foreach(entry ${found})
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${entry}")
    list(APPEND unfinished "${name}: ${source}")
  endforeach()
endforeach()
list(LENGTH unfinished count)
if(count GREATER 0)
  list(JOIN unfinished "\n  " listed)
  message(FATAL_ERROR "${count} texts without a finished translation "
          "(cmake --build <build> --target translations, then translate them):\n  ${listed}")
endif()
message(STATUS "Every text of the sources has its translation")
