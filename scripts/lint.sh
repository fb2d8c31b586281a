#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails on any C++ file that .clang-format would change, then on any finding
# of clang-tidy (the repo's .clang-tidy, where every warning is an error) in
# the program's, the tools', the tests' and the benchmarks' sources. The tidy
# preset configures a Debug build; clang-tidy reads the sources through its
# compile_commands.json, each once, two at a time on two cores; a source
# found clean before, with all it includes unchanged, is not read again.
#
#   scripts/lint.sh [format|tidy]     both when given neither
set -euo pipefail
cd "$(dirname "$0")/.."

what="${1:-all}"
case "$what" in
  all | format | tidy) ;;
  *)
    echo "usage: $0 [format|tidy]" >&2
    exit 2
    ;;
esac

# Both run, so that one look shows everything to mend.
failed=0

if [ "$what" != tidy ]; then
  echo "--- clang-format"
  if git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
    echo "formatted"
  else
    echo "FAIL: run clang-format -i on the files above" >&2
    failed=1
  fi
fi

if [ "$what" != format ]; then
  echo "--- clang-tidy"
  cmake --preset tidy >/dev/null
  # moc's output, which the tests that declare their classes in the .cpp
  # include. It is made here by CMake's own automoc step for each target,
  # without the build graph: through it, the moc step of a target waits for
  # every library the target links, which would compile the whole tree
  # (minutes) for nothing clang-tidy reads.
  # The targets are those of the build file, not every folder an earlier
  # configuration left.
  grep -o 'cmake_autogen [^ ]*/AutogenInfo\.json' build/tidy/build.ninja | cut -d' ' -f2 | sort -u \
    | xargs -P "$(nproc)" -I{} cmake -E cmake_autogen {} Debug
  # the sources in the tree, not the generated ones in the build folder
  root="$(pwd | sed 's/[][\.*^$+?(){}|]/\\&/g')"
  # scripts/tidy.py skips the sources an earlier run found clean, by a hash
  # of all that clang-tidy reads (VESKARN_TIDY_CACHE=off reads them all).
  if scripts/tidy.py build/tidy \
    "^$root/(Veskarn\\.cpp|(model|frontshared|labelsheet|window|commandline|picturecodec|tools|tests|bench)/.*\\.cpp)\$"; then
    echo "clean"
  else
    echo "FAIL: clang-tidy's findings above" >&2
    failed=1
  fi
fi

exit "$failed"
