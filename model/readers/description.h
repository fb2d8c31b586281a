// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/readers/valueentry.h"

namespace veskarn {

// Reads a line that names one resistance among other facts about the part,
// as distributors, BOMs and schematics write them: "RES 4.7K OHM 5% 1/4W
// AXIAL". The resistance carries a unit, a prefix, or is a letter code; a
// tolerance and a temperature coefficient the bands offer set their bands;
// powers, voltages, package sizes, words and punctuation are read and
// ignored. Anything else, a second resistance, two different tolerances or a
// number with no unit is refused with the reason. describes, where given,
// tells whether the text reads as a description at all (several tokens, one
// of which only a description has), so that a caller can choose whose
// reason to show.
TValueParse ParseDescription(std::string_view text, std::string_view localeSeparator,
                             bool thirdBandInUse, bool* describes = nullptr);

}  // namespace veskarn
