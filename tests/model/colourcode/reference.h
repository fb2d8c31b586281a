// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/colourcode/reading.h"

namespace veskarn::reference {

// The reading worked out again with exact rationals, rounding to an extended
// or a double significand only where the reading's arithmetic rounds, so that
// it shares nothing with the production code's software float but the rules.
// It takes only the codes the pickers offer (slot 3 may be None, slot 4 may be
// Gold or Silver) and any tolerance position; other positions mean 0 %.
TReading ReferenceReading(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4,
                          int tolerancePosition, std::string_view separator = ".");

}  // namespace veskarn::reference
