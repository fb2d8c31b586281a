// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace veskarn {

// The decimal separator the window and the command line write and read, from
// the locale that LC_ALL, LC_NUMERIC and LANG name; a point where the locale
// has none. Qt reads it from its own locale data, which needs no application
// object and no locale installed on the machine, and which is not always the
// C library's: Persian takes U+066B, where the C library has a point.
std::string DecimalSeparator();

}  // namespace veskarn
