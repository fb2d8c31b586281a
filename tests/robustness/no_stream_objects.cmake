# SPDX-License-Identifier: MIT
# Fails when the program calls std::ios_base::Init::Init(), that is when a unit
# linked into it includes <iostream>: the standard streams and the C++ locale
# would then be built at every start, which the window's start-up memory
# cannot afford. model/numbers/fixedintboost.h says how Boost's integers avoid it.
#
#   cmake -DPROGRAM=<file> -DNM=<nm> -P no_stream_objects.cmake
execute_process(COMMAND "${NM}" -D --undefined-only "${PROGRAM}"
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
if(symbols MATCHES "_ZNSt8ios_base4InitC[12]Ev")
  message(FATAL_ERROR "${PROGRAM} builds the standard streams at start-up: "
    "a unit includes <iostream> (include model/numbers/fixedintboost.h for cpp_int)")
endif()
message(STATUS "${PROGRAM} builds no standard streams")
