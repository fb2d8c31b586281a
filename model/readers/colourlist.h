// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/readers/valueentry.h"

namespace veskarn {

// Reads 3 to 6 colour names in band order, separated by blanks, commas or
// hyphens: "brown black orange gold". Three bands are two digits and a
// multiplier, four add the tolerance, five have three digits, six add the
// temperature coefficient. The pickers' names in any case, grey and violet,
// the captions' bracketed prefixes ("[4] Yellow") and the picture's
// accessible name ("Resistor with bands yellow, purple, red, gold") are
// read. A list of six is the pickers' six slots, and may leave the third
// digit None. A list sets every band it describes: a tolerance of None where
// there is no tolerance band, and no temperature band where there is none.
// Nothing where the text is not a list of colours at all; the reason where
// it is one the bands cannot show.
std::optional<TValueParse> ParseColourList(std::string_view text,
                                           std::string_view decimalSeparator = ".");

}  // namespace veskarn

namespace veskarn {

// The colours of the six slots, slot 1 first, as a list that
// ParseColourList reads back to the same part: "Brown, Black, Red, Gold,
// None". An empty slot is left out only where the list's length tells it:
// the tolerance's None is named wherever a band after it, or a third digit,
// would otherwise be read in its place.
std::string ColourLineText(const std::array<TColorCode, SlotCount>& codes);

}  // namespace veskarn
