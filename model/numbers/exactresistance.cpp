// SPDX-License-Identifier: MIT
#include "model/numbers/exactresistance.h"

#include <cmath>
#include <cstdint>

namespace veskarn {

namespace {

// A power of zero or below gives 1.
TExactInteger ExactPowerOfTen(int power)
{
    TExactInteger value = 1;
    for (int i = 0; i < power; ++i)
        value *= 10;
    return value;
}

}  // namespace

std::optional<TResistance> RoundedResistance(const TExactInteger& numerator,
                                             const TExactInteger& denominator, int significant)
{
    // At most 18 digits, so the quotient stays below 10^18 and fits the int64_t that convert_to
    // produces.
    if (numerator <= 0 || denominator <= 0 || significant < 1 || significant > 18)
        return std::nullopt;
    const TExactInteger lowest = ExactPowerOfTen(significant - 1);
    const TExactInteger limit = ExactPowerOfTen(significant);
    // An estimate from the bit lengths, a place or two off at most; the
    // loop below settles it.
    const auto bits = static_cast<double>(boost::multiprecision::msb(numerator))
        - static_cast<double>(boost::multiprecision::msb(denominator));
    // The bit-length difference times log10(2) estimates the place of the leading digit, and
    // subtracting significant - 1 leaves that many digits: 4700 / 1 has msb 12, 12 × 0.301 gives
    // 3, so 4 digits start at exponent 0 with quotient 4700.
    int exponent = static_cast<int>(std::floor(bits * std::log10(2.0))) - (significant - 1);
    for (;;) {
        TExactInteger scaled = numerator;
        TExactInteger divisor = denominator;
        if (exponent < 0)
            scaled *= ExactPowerOfTen(-exponent);
        else
            divisor *= ExactPowerOfTen(exponent);
        TExactInteger quotient;
        TExactInteger remainder;
        boost::multiprecision::divide_qr(scaled, divisor, quotient, remainder);
        // One place too many or too few moves the exponent by one and divides again until the
        // quotient has exactly `significant` digits.
        if (quotient >= limit) {
            ++exponent;
            continue;
        }
        if (quotient < lowest) {
            --exponent;
            continue;
        }
        // Twice the remainder at least the divisor means a fraction of one half or more, which
        // rounds up.
        remainder *= 2;
        if (remainder >= divisor)
            ++quotient;
        // Rounding up can reach 10^significant: 9999.6 to four digits becomes 1000 at the next
        // power.
        if (quotient == limit) {
            quotient = lowest;
            ++exponent;
        }
        return MakeResistance(quotient.convert_to<std::int64_t>(), exponent);
    }
}

std::string ComputedResistanceName(const TExactInteger& numerator, const TExactInteger& denominator,
                                   std::string_view separator)
{
    const std::optional<TResistance> rounded =
        RoundedResistance(numerator, denominator, ComputedValueDigits);
    // A zero or negative fraction gives no rounding and is named as a default TResistance.
    return ResistanceName(rounded.value_or(TResistance{}), separator);
}

}  // namespace veskarn
