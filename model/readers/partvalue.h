// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/colourcode/colortable.h"

namespace veskarn {

// A resistance as typed, read by the value parser: whole milliohms, or the
// reason it is not one. A tolerance or range typed after the value is checked
// by the parser and then not used.
struct TResistanceParse {
    std::optional<long long> milliohms;
    std::string error;  // UTF-8; empty when milliohms holds a value
};
TResistanceParse ParseResistance(std::string_view text, std::string_view localeSeparator);

// What the value bands read, in whole milliohms: 47, Purple, Red is 4,700,000.
long long BandsMilliohms(const TValueBands& bands);

}  // namespace veskarn
