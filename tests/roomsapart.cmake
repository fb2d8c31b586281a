# SPDX-License-Identifier: MIT
# Fails when a room of the source tree includes a room it must not: the two
# front ends stand beside each other on what frontshared/ and labelsheet/
# hold, and the model knows none of them. An include across is a dependency that no
# CMake target shows, and it pulls a GUI library into the command line or
# the command line into the window.
#
#   cmake -DSOURCE_DIR=<tree> -P roomsapart.cmake
set(rules
  "commandline:window"
  "window:commandline"
  "frontshared:window|commandline"
  "labelsheet:window|commandline|frontshared"
  "model:window|commandline|frontshared|picturecodec|labelsheet")
set(found "")
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" rule "${rule}")
  list(GET rule 0 room)
  list(GET rule 1 forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines
      REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
      string(STRIP "${line}" line)
      string(APPEND found "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes across rooms that stand apart:${found}")
endif()
message(STATUS "no room includes one it stands apart from")
