# SPDX-License-Identifier: MIT
# Renders the manual page as man would on a UTF-8 terminal and fails on any
# warning from groff or man, or when a section is missing.
#   cmake -DMAN=<man> -DPAGE=<page.1.gz> -DCOMMAND=<name> -P check-manual-page.cmake
foreach(device IN ITEMS utf8 ascii)
  # the way lintian checks a page, then the page as a reader sees it
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          "${MAN}" --warnings -E UTF-8 -l -T${device} -Z "${PAGE}"
                  OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -T${device} (${status}):\n${warnings}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING=
                        "${MAN}" --warnings -l "${PAGE}"
                OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man (${status}):\n${warnings}")
endif()
foreach(expected IN ITEMS "\nNAME\n       ${COMMAND} - " "\nSYNOPSIS\n" "\nDESCRIPTION\n" "\nOPTIONS\n"
                          "\nKEYS\n" "\nENVIRONMENT\n" "\nEXIT STATUS\n" "Ctrl+C" "4.7K Ω ±5%")
  string(FIND "${page}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page lacks \"${expected}\":\n${page}")
  endif()
endforeach()
