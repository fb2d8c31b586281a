// SPDX-License-Identifier: MIT
#include "reference.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include <boost/multiprecision/cpp_int.hpp>

// No floating-point type appears in this file: every value is an exact
// rational, and a rounding to a binary format is done on its numerator and
// denominator, so a fault in the production code's float emulation cannot
// hide behind the same fault here.

namespace veskarn::reference {
namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

constexpr unsigned ExtendedBits = 64;  // the significand of the 80-bit format
constexpr unsigned DoubleBits = 53;

cpp_int PowerOfTenInt(unsigned k)
{
    return boost::multiprecision::pow(cpp_int(10), k);
}

// q >= 0 rounded to a significand of `bits` bits, nearest, ties to even. All
// values of a reading lie between 1e-6 and 1e13, far from either format's
// exponent limits, so the significand is the only thing that rounds.
cpp_rational RoundBinary(const cpp_rational& q, unsigned bits)
{
    if (q == 0)
        return q;
    const cpp_int a = numerator(q);
    const cpp_int b = denominator(q);
    const cpp_int lowest = cpp_int(1) << (bits - 1);
    // a / b lies in (2^(ma - mb - 1), 2^(ma - mb + 1)), so this exponent leaves
    // a quotient of bits - 1 or bits bits.
    long exponent = static_cast<long>(msb(a)) - static_cast<long>(msb(b))
        - static_cast<long>(bits - 1);
    cpp_int quotient;
    cpp_int remainder;
    cpp_int divisor;
    for (;;) {
        cpp_int dividend = a;
        divisor = b;
        if (exponent >= 0)
            divisor <<= static_cast<unsigned>(exponent);
        else
            dividend <<= static_cast<unsigned>(-exponent);
        divide_qr(dividend, divisor, quotient, remainder);
        if (quotient >= lowest)
            break;
        --exponent;
    }
    const cpp_int twice = remainder * 2;
    if (twice > divisor || (twice == divisor && bit_test(quotient, 0)))
        ++quotient;
    if (exponent >= 0)
        return cpp_rational(quotient << static_cast<unsigned>(exponent));
    return cpp_rational(quotient, cpp_int(1) << static_cast<unsigned>(-exponent));
}

cpp_rational Extended(const cpp_rational& q)
{
    return RoundBinary(q, ExtendedBits);
}

cpp_rational Double(const cpp_rational& q)
{
    return RoundBinary(q, DoubleBits);
}

// 10^k as the reading takes it: exact for k >= 0 (every power up to 10^27
// fits an extended significand), the extended quotient 1 / 10^-k for k < 0.
cpp_rational PowerOfTen(int k)
{
    if (k >= 0)
        return cpp_rational(PowerOfTenInt(static_cast<unsigned>(k)));
    return Extended(cpp_rational(cpp_int(1), PowerOfTenInt(static_cast<unsigned>(-k))));
}

// q > 0 written to 18 significant decimal digits, nearest, ties to even:
// the digits as an integer D with 10^17 <= D <= 10^18, and the scale s with
// q ~ D / 10^s.
std::pair<cpp_int, long> EighteenDigits(const cpp_rational& q)
{
    const cpp_int a = numerator(q);
    const cpp_int b = denominator(q);
    // A first guess at floor(log10 q) from the bit lengths (log10 2 ~ 0.30103),
    // corrected by comparing with exact powers of ten.
    long magnitude = (static_cast<long>(msb(a)) - static_cast<long>(msb(b))) * 30103 / 100000;
    const auto pow10 = [](long k) {
        return k >= 0 ? cpp_rational(PowerOfTenInt(static_cast<unsigned>(k)))
                      : cpp_rational(cpp_int(1), PowerOfTenInt(static_cast<unsigned>(-k)));
    };
    while (q >= pow10(magnitude + 1))
        ++magnitude;
    while (q < pow10(magnitude))
        --magnitude;
    const long scale = 17 - magnitude;
    const cpp_rational scaled = q * pow10(scale);
    cpp_int digits;
    cpp_int remainder;
    divide_qr(numerator(scaled), denominator(scaled), digits, remainder);
    const cpp_int twice = remainder * 2;
    const cpp_int den = denominator(scaled);
    if (twice > den || (twice == den && bit_test(digits, 0)))
        ++digits;
    return {digits, scale};
}

// The patterns "##0.##" and "##0.###": the 18-digit string rounded half up
// at the last kept decimal, trailing zero decimals and a bare separator
// dropped, at least one integer digit, no grouping.
std::string FormatPattern(const cpp_rational& q, unsigned decimals, std::string_view separator,
                          std::string_view prefix)
{
    cpp_int kept = 0;  // q in units of the last kept decimal
    if (q != 0) {
        const auto [digits, scale] = EighteenDigits(q);
        const long drop = scale - static_cast<long>(decimals);
        if (drop <= 0) {
            kept = digits * PowerOfTenInt(static_cast<unsigned>(-drop));
        } else {
            const cpp_int unit = PowerOfTenInt(static_cast<unsigned>(drop));
            cpp_int remainder;
            divide_qr(digits, unit, kept, remainder);
            if (remainder * 2 >= unit)
                ++kept;
        }
    }
    cpp_int whole;
    cpp_int decimalDigits;
    divide_qr(kept, PowerOfTenInt(decimals), whole, decimalDigits);
    std::string text = whole.str();
    std::string fraction = decimalDigits.str();
    fraction.insert(0, decimals - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    text += prefix;
    return text;
}

struct UnitPrefix {
    std::string_view letter;
    int h;  // the power of ten taken out
};

// Indexed by the number of digits of the whole-ohm value.
constexpr std::array<UnitPrefix, 13> PrefixByDigits{{
    {"", 0},
    {"", 0}, {"", 0}, {"", 0},
    {"K", 3}, {"K", 3}, {"K", 3},
    {"M", 6}, {"M", 6}, {"M", 6},
    {"G", 9}, {"G", 9}, {"G", 9},
}};

// The tolerance percentages by picker position, as exact fractions.
constexpr std::array<std::pair<int, int>, 9> PercentageByPosition{{
    {1, 1}, {2, 1}, {1, 2}, {1, 4}, {1, 10}, {1, 20}, {5, 1}, {10, 1}, {20, 1},
}};

}  // namespace

TReading ReferenceReading(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4,
                          int tolerancePosition, std::string_view separator)
{
    const int n = c3 == clNone ? 10 * c1 + c2 : 100 * c1 + 10 * c2 + c3;
    const int d = c4 == clGold ? -1 : c4 == clSilver ? -2 : c4;

    const cpp_rational f = Double(Extended(n * PowerOfTen(d)));

    // f is never negative, so the integer quotient truncates toward zero.
    const cpp_int wholeOhms = numerator(f) / denominator(f);
    const std::size_t length = wholeOhms.str().size();
    const UnitPrefix unit = length < PrefixByDigits.size() ? PrefixByDigits[length] : UnitPrefix{"", 0};

    const cpp_rational value = Extended(n * PowerOfTen(d - unit.h));

    cpp_rational percentage = 0;
    if (tolerancePosition >= 0 && tolerancePosition < static_cast<int>(PercentageByPosition.size())) {
        const auto [num, den] = PercentageByPosition[static_cast<std::size_t>(tolerancePosition)];
        percentage = cpp_rational(num, den);
    }
    const cpp_rational m = Double(percentage);
    const cpp_rational t = Extended(Extended(f * m) / 100);
    const cpp_rational scale = PowerOfTen(unit.h);
    const cpp_rational low = Double(Extended(Extended(f - t) / scale));
    const cpp_rational high = Double(Extended(Extended(f + t) / scale));

    return {FormatPattern(value, 2, separator, unit.letter),
            FormatPattern(low, 3, separator, unit.letter) + " - "
                + FormatPattern(high, 3, separator, unit.letter)};
}

}  // namespace veskarn::reference
