// SPDX-License-Identifier: MIT
#pragma once

#include "commandline/arguments.h"

namespace veskarn {

// --combine and --divider: the answers for each target, one target at a
// time. A target refused does not stop the others; the exit status is 2
// where any was refused, 1 where the output could not be written.
int FindCombinations(const TArguments& arguments);
int FindDividers(const TArguments& arguments);

}  // namespace veskarn
