// SPDX-License-Identifier: MIT
#pragma once

#include "commandline/arguments.h"

namespace veskarn {

// --print: the reading of each text given, or of each line of standard
// input, each printed as soon as it is read. The exit status: 1 where the
// input could not be read or the output written, 2 where a text was refused.
int PrintReadings(const TArguments& arguments);

}  // namespace veskarn
