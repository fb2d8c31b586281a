# SPDX-License-Identifier: MIT
# Runs releases.cmake, and with it releases.awk, on small release histories:
# one that it must turn into the exact Debian changelog and AppStream
# releases, and broken ones that it must refuse with the line and the reason.
#   cmake -DRELEASES=<releases.cmake> -DSCRATCH=<folder>
#         -DGZIP=<gzip> -DAWK=<awk> -P check-releases.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/metainfo.in" "@VESKARN_COMMAND@\n@VESKARN_RELEASES@\n")
file(WRITE "${SCRATCH}/man.in" "@VESKARN_RELEASE_VERSION@ @VESKARN_RELEASE_DATE@\n")

# run(<history> <status variable> <error variable>)
function(run history status_out error_out)
  file(WRITE "${SCRATCH}/changelog" "${history}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${SCRATCH}/changelog -DVERSION=2.0.1.0
            -DDEBIAN_REVISION=3 -DPACKAGE=pkg "-DMAINTAINER=A B <a@b.example>" -DCOMMAND=cmd
            -DMETAINFO_IN=${SCRATCH}/metainfo.in -DMETAINFO=${SCRATCH}/metainfo
            -DMAN_IN=${SCRATCH}/man.in -DMAN=${SCRATCH}/man
            -DDEBIAN_CHANGELOG=${SCRATCH}/changelog.Debian.gz -DGZIP=${GZIP} -DAWK=${AWK}
            -P ${RELEASES}
    OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE status)
  set(${status_out} ${status} PARENT_SCOPE)
  set(${error_out} "${error}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: got\n${actual}\nwanted\n${expected}")
  endif()
endfunction()

# --- a good history: list items alone and under a paragraph, markup, a
# semicolon, brackets and a backslash, a leap day and an older release -----
run([[
# comment
2.0.1.0 2024-02-29
  Fixes [R1]; a <b> & c \n.
  - Item one,
    continued.
  - Item two.

# between releases
1.0.0.0 1999-12-31
  - Only an item.
]] status error)
expect_equal("status of a good history (${error})" "${status}" 0)

execute_process(COMMAND "${GZIP}" -dc "${SCRATCH}/changelog.Debian.gz" OUTPUT_VARIABLE debian)
expect_equal("Debian changelog" "${debian}" [[
pkg (2.0.1.0-3) unstable; urgency=medium

  * Fixes [R1]; a <b> & c \n.
    - Item one,
      continued.
    - Item two.

 -- A B <a@b.example>  Thu, 29 Feb 2024 12:00:00 +0000

pkg (1.0.0.0-1) unstable; urgency=medium

  * Only an item.

 -- A B <a@b.example>  Fri, 31 Dec 1999 12:00:00 +0000
]])
file(READ "${SCRATCH}/metainfo" metainfo)
expect_equal("AppStream releases" "${metainfo}" [[
cmd
    <release version="2.0.1.0" date="2024-02-29">
      <description>
        <p>Fixes [R1]; a &lt;b&gt; &amp; c \n.</p>
        <ul>
          <li>Item one, continued.</li>
          <li>Item two.</li>
        </ul>
      </description>
    </release>
    <release version="1.0.0.0" date="1999-12-31">
      <description>
        <ul>
          <li>Only an item.</li>
        </ul>
      </description>
    </release>
]])
file(READ "${SCRATCH}/man" man)
expect_equal("manual page" "${man}" "2.0.1.0 2024-02-29\n")
# the same input gives the same bytes: no name or time in the gzip header
file(SHA256 "${SCRATCH}/changelog.Debian.gz" first)
run([[
2.0.1.0 2024-02-29
  Fixes [R1]; a <b> & c \n.
  - Item one,
    continued.
  - Item two.

1.0.0.0 1999-12-31
  - Only an item.
]] status error)
file(SHA256 "${SCRATCH}/changelog.Debian.gz" second)
expect_equal("gzip output of the same history" "${second}" "${first}")

# --- broken histories: each must fail, naming the line and the reason -----
set(cases
    "no release for the version|1.0.0.0 2024-01-01\n  - x\n|changelog:1: the newest release is 1.0.0.0, the project's version 2.0.1.0"
    "no such day|2.0.1.0 2023-02-29\n  - x\n|changelog:1: no such date: 2023-02-29"
    "no such month|2.0.1.0 2024-13-01\n  - x\n|changelog:1: no such date"
    "versions out of order|2.0.1.0 2024-01-01\n  - x\n2.0.1.1 2023-01-01\n  - y\n|changelog:3: 2.0.1.1 is not older than 2.0.1.0"
    "dates out of order|2.0.1.0 2024-01-01\n  - x\n1.0 2024-06-01\n  - y\n|changelog:3: 2024-06-01 is later than 2024-01-01"
    "text before a release|  - x\n2.0.1.0 2024-01-01\n  - x\n|changelog:1: text before the first release"
    "a release without notes|2.0.1.0 2024-01-01\n|changelog:1: release 2.0.1.0 has no notes"
    "a note not indented|2.0.1.0 2024-01-01\nx\n|changelog:2: not a release line"
    "a continuation under a paragraph|2.0.1.0 2024-01-01\n  x\n    y\n|changelog:3: not a release line"
    "trailing space|2.0.1.0 2024-01-01\n  - x \n|changelog:2: tab or trailing space"
    "a line too long|2.0.1.0 2024-01-01\n  - xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n|changelog:2: longer than 77"
    "no release at all|# only a comment\n|changelog: no release"
    "a carriage return|2.0.1.0 2024-01-01\r\n  - x\r\n|changelog: carriage returns")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 history)
  list(GET case 2 reason)
  string(REPLACE "\\n" "\n" history "${history}")
  run("${history}" status error)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")  # CMake wraps its messages
  if(status EQUAL 0)
    message(FATAL_ERROR "${name}: accepted")
  endif()
  string(FIND "${error}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the message lacks \"${reason}\":\n${error}")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
