// SPDX-License-Identifier: MIT
#pragma once

// Boost's cpp_int, without the standard streams.
//
// cpp_int.hpp includes <iostream>, and with libstdc++ before GCC 13 every
// unit that includes <iostream> carries a static std::ios_base::Init. The
// first one to run builds cin, cout, cerr and their wide twins and the
// classic C++ locale with all its facets: about 270 KiB more resident memory
// by the time the window shows, in a program that never uses those streams
// (it writes with fwrite). cpp_int needs only the stream classes, for its
// operator<< and operator>>, so the model takes those and marks <iostream>
// as already seen. Include this header, never cpp_int.hpp itself; a unit
// that does want std::cout includes <iostream> before this header.
// tests/startup/no_stream_objects.cmake checks the program for the call.

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1  // NOLINT(bugprone-reserved-identifier): see above
#endif

#include <boost/multiprecision/cpp_int.hpp>
