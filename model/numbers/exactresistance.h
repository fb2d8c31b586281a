// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/numbers/bigint.h"
#include "model/numbers/resistance.h"

// A fraction of unbounded integers as a resistance. Apart from resistance.h,
// so that the units that only hold a TResistance do not read Boost's headers.

namespace veskarn {

// An exact integer for the fractions that networks of parts make.
using TExactInteger = boost::multiprecision::cpp_int;

// numerator / denominator ohms to `significant` digits (1 to 18), rounded
// half up; nothing where either is not above zero.
std::optional<TResistance> RoundedResistance(const TExactInteger& numerator,
                                             const TExactInteger& denominator, int significant);

// A computed value of numerator / denominator ohms, as the window writes it
// to 4 significant digits: "5.26K", "1.667K"; "0" for zero.
inline constexpr int ComputedValueDigits = 4;
std::string ComputedResistanceName(const TExactInteger& numerator, const TExactInteger& denominator,
                                   std::string_view separator);

}  // namespace veskarn
