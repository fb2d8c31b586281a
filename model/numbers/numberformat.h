// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/numbers/extended.h"

namespace veskarn {

// Numbers are written to this many significant digits before they are
// rounded to the decimals shown; a bound that lies just below a decimal half
// therefore rounds down, and one just above rounds up.
inline constexpr int SignificantDigits = 18;

// A non-negative number as significant decimal digits d1 d2 ... dn:
// value = 0.d1d2...dn * 10^pointPosition. Zero has no digits. Trailing zero
// digits are dropped.
struct TDecimalDigits {
    std::array<char, SignificantDigits> digits{};
    int count = 0;
    int pointPosition = 0;
};

// Both round to SignificantDigits, to nearest with ties to even.
TDecimalDigits ToDecimalDigits(double value);
TDecimalDigits ToDecimalDigits(const TExtended& value);
// The same by exact big-number arithmetic: slower, for any exponent. The fast
// path above falls back on it outside the range it covers.
TDecimalDigits ToDecimalDigitsExact(const TExtended& value);

// The digits in the style of the pattern "##0.##" (maxDecimals 2) or
// "##0.###" (3): the digits rounded half up at the last decimal kept, at
// least one integer digit, no grouping, trailing zero decimals and a bare
// separator dropped.
// maxDecimals is taken within 0..MaxDecimals.
inline constexpr int MaxDecimals = 9;
std::string FormatDecimals(const TDecimalDigits& number, int maxDecimals,
                           std::string_view separator);
void AppendDecimals(std::string& text, const TDecimalDigits& number, int maxDecimals,
                    std::string_view separator);

}  // namespace veskarn
