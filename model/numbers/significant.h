// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/numbers/rational.h"

namespace veskarn {

// A number rounded to significant digits: digits × 10^exponent, digits
// holding exactly as many digits as asked for; zero for zero.
struct TSignificant {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// |value| to `significant` digits (1 to 18), rounded half up.
template <typename TInteger>
TSignificant RoundSignificant(const TRational<TInteger>& value, int significant)
{
    if (value.num.IsZero() || value.den.IsZero())
        return {};
    TInteger num = value.num;
    TInteger den = value.den;
    if constexpr (TInteger::IsSigned) {
        if (num.IsNegative())
            num = -num;
        if (den.IsNegative())
            den = -den;
    }
    std::uint64_t lowest = 1;
    for (int i = 1; i < significant; ++i)
        lowest *= 10;
    const std::uint64_t limit = lowest * 10;
    // An estimate from the bit lengths, a place or two off at most; the loop
    // below settles it.
    int exponent = static_cast<int>(std::floor((num.BitLength() - den.BitLength()) * 0.30103))
        - (significant - 1);
    for (;;) {
        // Beyond the widest power of ten lies nothing the program computes.
        if (exponent < -TInteger::MostPowerOfTen || exponent > TInteger::MostPowerOfTen)
            return {};
        TInteger n = num;
        TInteger d = den;
        if (exponent < 0)
            n = n * TInteger::PowerOfTen(-exponent);
        else
            d = d * TInteger::PowerOfTen(exponent);
        TInteger quotient;
        TInteger remainder;
        TInteger::Divide(n, d, quotient, remainder);
        if (quotient.BitLength() > 62 || quotient.Low64() >= limit) {
            ++exponent;
            continue;
        }
        std::uint64_t digits = quotient.Low64();
        if (digits < lowest) {
            --exponent;
            continue;
        }
        if (remainder.ShiftedLeft(1) >= d)
            ++digits;
        if (digits == limit) {
            digits = lowest;
            ++exponent;
        }
        return {digits, exponent};
    }
}

// Whether the rounded number reads as the whole number `whole`.
inline bool ReadsAs(TSignificant number, std::uint64_t whole)
{
    for (; number.exponent < 0 && number.digits % 10 == 0; ++number.exponent)
        number.digits /= 10;
    for (; number.exponent > 0 && number.digits <= whole; --number.exponent)
        number.digits *= 10;
    return number.exponent == 0 && number.digits == whole;
}

// |value| to `significant` digits, or to more where those would read as
// `boundary` (a ratio of 1, an error of 100 %) though the value is not that:
// up to 18 digits, so that a text never claims a boundary it only nears.
template <typename TInteger>
TSignificant RoundSignificantShort(const TRational<TInteger>& value, int significant,
                                   std::uint64_t boundary)
{
    TSignificant rounded = RoundSignificant(value, significant);
    if (!ReadsAs(rounded, boundary))
        return rounded;
    TInteger num = value.num;
    TInteger den = value.den;
    if constexpr (TInteger::IsSigned) {
        if (num.IsNegative())
            num = -num;
        if (den.IsNegative())
            den = -den;
    }
    if (num == den * TInteger(boundary))
        return rounded;
    while (significant < 18 && ReadsAs(rounded, boundary))
        rounded = RoundSignificant(value, ++significant);
    return rounded;
}

// The number in plain decimals: "0.0100", "12.3", "4500". keepZeros keeps
// the trailing zeros of its significant digits ("0.0100"), else they go
// ("0.01").
std::string DecimalText(TSignificant number, std::string_view separator, bool keepZeros);

}  // namespace veskarn
