// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/colourcode/colortable.h"

namespace veskarn {

struct TReading {
    std::string value;  // UTF-8, e.g. "4.7K"; the window puts the ohm sign after it
    std::string range;  // UTF-8, e.g. "4.465K - 4.935K"
    friend bool operator==(const TReading&, const TReading&) = default;
};

// c1..c4 are the codes of slots 1 to 4; tolerancePosition is the position of
// the selected entry in the tolerance picker, -1 when none is selected.
// A code outside its slot's set is read as that slot's default colour, and a
// position outside 0..8 as no tolerance, so every input yields two texts.
TReading ComputeReading(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4,
                        int tolerancePosition, std::string_view decimalSeparator = ".");

}  // namespace veskarn
