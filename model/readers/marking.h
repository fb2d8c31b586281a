// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/numbers/resistance.h"
#include "model/readers/valueentry.h"

namespace veskarn {

// Reads the code printed on an SMD resistor: three digits (472: 47 × 10^2),
// four digits (4702: 470 × 10^2), R as the point (4R7, R47, 10R0), a zero-ohm
// jumper (0 to 0000) or an EIA-96 code (01C: the first E96 value × 100).
// Four-digit, four-character R and EIA-96 markings are ±1 % parts: they set
// that tolerance and three digit bands; the shorter ones name no tolerance,
// and keep the third band as thirdBandInUse says. note says which happened.
// decimalSeparator writes the values in the note and the reasons.
TValueParse ParseMarking(std::string_view text, std::string_view decimalSeparator,
                         bool thirdBandInUse);

// The value a marking stands for, exactly, also where the bands cannot hold
// it (R105 is 0.105 ohm); nothing where ParseMarking refuses the code's form.
std::optional<TResistance> MarkingValue(std::string_view text);

// For an EIA-96 code with the letter R (47R), which some parts also use to
// write whole ohms: "47R is also how some parts write 47 Ω."; empty for any
// other text.
std::string MarkingAlsoOhmsText(std::string_view text, std::string_view decimalSeparator);

// Whether the text is an EIA-96 code whose letter is not R (01C, 68x): no
// value in ohms reads so, where 47R is 47 ohms.
bool IsEia96Marking(std::string_view text);

}  // namespace veskarn
