# SPDX-License-Identifier: MIT
# Renders the manual page as man would on a UTF-8 terminal and in the C
# locale, and fails on any warning from groff or man, on a missing section,
# and on an ASCII rendering that is not plain, readable ASCII (a "?" for a
# sign the terminal lacks, or a glyph's name such as "<Omega>").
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

# render(<locale> <out>): the page as man shows it in that locale, plain
function(render locale out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} MANWIDTH=80 MAN_KEEP_FORMATTING=
                          "${MAN}" --warnings -l "${PAGE}"
                  OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man in ${locale} (${status}):\n${warnings}")
  endif()
  set(${out} "${page}" PARENT_SCOPE)
endfunction()

# expect(<page> <locale> <text>...): each text is on the page
function(expect page locale)
  foreach(expected IN LISTS ARGN)
    string(FIND "${page}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the page rendered in ${locale} lacks \"${expected}\":\n${page}")
    endif()
  endforeach()
endfunction()

render(C.UTF-8 utf8)
expect("${utf8}" C.UTF-8 "\nNAME\n       ${COMMAND} - " "\nSYNOPSIS\n" "\nDESCRIPTION\n" "\nOPTIONS\n"
       "\nKEYS\n" "\nENVIRONMENT\n" "\nEXIT STATUS\n" "Ctrl+C" "4.7K Ω ±5%" "X server goes away")

render(C ascii)
expect("${ascii}" C "\nEXIT STATUS\n" "4.7K ohm +-5%" "4.7 kohm +-5%")
foreach(unreadable IN ITEMS "[^\t\n -~]" "\\?" "<[A-Za-z0-9_-]+>")
  if(ascii MATCHES "${unreadable}")
    message(FATAL_ERROR "the page rendered in C shows \"${CMAKE_MATCH_0}\":\n${ascii}")
  endif()
endforeach()
