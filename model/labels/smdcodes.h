// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "model/numbers/resistance.h"

namespace veskarn {

// The codes an SMD resistor of a value is marked with, each only where it
// shows the value exactly; the marking reader reads each back to the value.
struct TSmdCodes {
    // Two significant digits and the power of ten (472), R as the point
    // below 10 ohms (4R7, R47).
    std::optional<std::string> threeDigit;
    // Three significant digits and the power of ten (4701), R as the point
    // below 100 ohms (47R5, 4R70, R100).
    std::optional<std::string> fourDigit;
    // The index of an E96 value and its multiplier letter (01C).
    std::optional<std::string> eia96;
    friend bool operator==(const TSmdCodes&, const TSmdCodes&) = default;
};

TSmdCodes SmdCodes(const TResistance& value);

}  // namespace veskarn
