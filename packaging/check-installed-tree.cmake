# SPDX-License-Identifier: MIT
# Installs the build into a scratch folder and has AppStream check the tree:
# that the metadata's launchable names an installed desktop entry, and so on;
# checks that each desktop entry starts an installed command that has a
# manual page, and that the README is installed.
#   cmake -DBUILD_DIR=<build> -DSCRATCH=<folder> -DAPPSTREAMCLI=<path> -P check-installed-tree.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${SCRATCH}/usr"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --pedantic --strict "${SCRATCH}"
                OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
# pedantic hints do not fail the validator; here they do
if(NOT status EQUAL 0 OR report MATCHES "(^|\n) *[EWIP]: ")
  message(FATAL_ERROR "the installed tree is not clean:\n${report}")
endif()
file(GLOB entries "${SCRATCH}/usr/share/applications/*.desktop")
if(NOT entries)
  message(FATAL_ERROR "no desktop entry is installed")
endif()
foreach(entry IN LISTS entries)
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  string(REGEX REPLACE "^Exec=([^ ]*).*$" "\\1" command "${exec}")
  if(NOT EXISTS "${SCRATCH}/usr/bin/${command}" OR IS_DIRECTORY "${SCRATCH}/usr/bin/${command}")
    message(FATAL_ERROR "${entry} runs '${command}', which is not installed in bin")
  endif()
  if(NOT EXISTS "${SCRATCH}/usr/share/man/man1/${command}.1.gz")
    message(FATAL_ERROR "'${command}' has no manual page")
  endif()
  if(NOT EXISTS "${SCRATCH}/usr/share/bash-completion/completions/${command}")
    message(FATAL_ERROR "'${command}' has no bash completion")
  endif()
endforeach()
# the README, which the window points to for contact
file(GLOB readme "${SCRATCH}/usr/share/doc/*/README.md.gz")
if(NOT readme)
  message(FATAL_ERROR "no README is installed in share/doc")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
