# SPDX-License-Identifier: MIT
# Writes what the release history feeds, from packaging/changelog, which
# releases.awk reads: the AppStream metadata with its <releases>, the manual
# page with the newest release's version and date, and the Debian changelog,
# compressed as Debian wants it (gzip -9n: smallest, no name and no time
# stamp, so that the same sources give the same bytes).
#   cmake -DCHANGELOG=<file> -DVERSION=<project version> -DDEBIAN_REVISION=<n>
#         -DPACKAGE=<name> -DMAINTAINER=<name and address> -DCOMMAND=<name>
#         -DMETAINFO_IN=<template> -DMETAINFO=<out> -DMAN_IN=<template> -DMAN=<out>
#         -DDEBIAN_CHANGELOG=<out.gz> -DAWK=<awk> -DGZIP=<gzip, or empty>
#         -P releases.cmake
cmake_minimum_required(VERSION 3.25)

# GZIP may be empty: the compressed files are left out then.
foreach(input IN ITEMS CHANGELOG VERSION DEBIAN_REVISION PACKAGE MAINTAINER COMMAND
                       METAINFO_IN METAINFO MAN_IN MAN DEBIAN_CHANGELOG AWK)
  if(NOT DEFINED ${input} OR "${${input}}" STREQUAL "")
    message(FATAL_ERROR "releases.cmake: ${input} is not given")
  endif()
endforeach()

string(REGEX REPLACE "\\.gz$" "" debian_plain "${DEBIAN_CHANGELOG}")
set(releases "${METAINFO}.releases")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "VERSION=${VERSION}" "DEBIAN_REVISION=${DEBIAN_REVISION}"
          "PACKAGE=${PACKAGE}" "MAINTAINER=${MAINTAINER}" "DEBIAN_OUT=${debian_plain}"
          "RELEASES_OUT=${releases}"
          "${AWK}" -f "${CMAKE_CURRENT_LIST_DIR}/releases.awk" "${CHANGELOG}"
  OUTPUT_VARIABLE newest ERROR_VARIABLE error RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${error}")
endif()
if(NOT newest MATCHES "^([^ ]+) ([^ ]+)$")
  message(FATAL_ERROR "releases.awk gave no newest release: ${newest}")
endif()
set(VESKARN_RELEASE_VERSION "${CMAKE_MATCH_1}")
set(VESKARN_RELEASE_DATE "${CMAKE_MATCH_2}")
file(READ "${releases}" VESKARN_RELEASES)
file(REMOVE "${releases}")
set(VESKARN_COMMAND "${COMMAND}")
configure_file("${METAINFO_IN}" "${METAINFO}" @ONLY)
configure_file("${MAN_IN}" "${MAN}" @ONLY)

if(GZIP STREQUAL "")
  set(compress "")
else()
  set(compress "${debian_plain}" "${MAN}")
endif()
foreach(plain IN LISTS compress)
  execute_process(COMMAND "${GZIP}" -9n -c INPUT_FILE "${plain}" OUTPUT_FILE "${plain}.gz"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${plain}: ${status}")
  endif()
endforeach()

# configure_file leaves an unchanged file alone; the build compares times
file(TOUCH "${METAINFO}" "${MAN}")
