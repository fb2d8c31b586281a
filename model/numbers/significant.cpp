// SPDX-License-Identifier: MIT
#include "model/numbers/significant.h"

#include <cstddef>

namespace veskarn {

// Splits the digits at the exponent, padding zeros in front so that a whole digit remains: digits
// 1 at exponent -2 give "001", whole "0" and decimals "01", so "0.01".
std::string DecimalText(TSignificant number, std::string_view separator, bool keepZeros)
{
    std::string digits = std::to_string(number.digits);
    // Zero gets no trailing zeros, whatever its exponent: just "0".
    if (number.exponent >= 0)
        return number.digits == 0
            ? digits
            : digits + std::string(static_cast<std::size_t>(number.exponent), '0');
    const auto fraction = static_cast<std::size_t>(-number.exponent);
    if (fraction >= digits.size())
        digits.insert(0, fraction - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - fraction);
    std::string decimals = digits.substr(digits.size() - fraction);
    // Only decimal zeros are dropped; zeros in the whole part stay.
    if (!keepZeros)
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
    return decimals.empty() ? whole : whole + std::string(separator) + decimals;
}

}  // namespace veskarn
