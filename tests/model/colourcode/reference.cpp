// SPDX-License-Identifier: MIT
#include "reference.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include <boost/multiprecision/cpp_int.hpp>

// No floating-point type appears in this file: every value is an exact
// fraction of big integers, and a rounding to a binary format is done on its
// numerator and denominator, so a fault in the production code's float
// emulation cannot hide behind the same fault here.

namespace veskarn::reference {
namespace {

using boost::multiprecision::cpp_int;

constexpr unsigned ExtendedBits = 64;  // the significand of the 80-bit format
constexpr unsigned DoubleBits = 53;

// Exact and never negative. Fractions are not reduced: every rounding leaves
// a power of two as the denominator, so the integers stay small.
struct TFraction {
    cpp_int num;
    cpp_int den = 1;
};

TFraction operator*(const TFraction& a, const TFraction& b)
{
    return {a.num * b.num, a.den * b.den};
}

TFraction operator/(const TFraction& a, const TFraction& b)
{
    return {a.num * b.den, a.den * b.num};
}

TFraction operator+(const TFraction& a, const TFraction& b)
{
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

// Only used where a >= b.
TFraction operator-(const TFraction& a, const TFraction& b)
{
    return {a.num * b.den - b.num * a.den, a.den * b.den};
}

bool operator<(const TFraction& a, const TFraction& b)
{
    return a.num * b.den < b.num * a.den;
}

// Powers of ten up to well beyond what a reading or its 18 digits reach.
const std::array<cpp_int, 48>& PowersOfTen()
{
    static const std::array<cpp_int, 48> powers = [] {
        std::array<cpp_int, 48> table;
        table[0] = 1;
        for (std::size_t k = 1; k < table.size(); ++k)
            table[k] = table[k - 1] * 10;
        return table;
    }();
    return powers;
}

const cpp_int& PowerOfTenInt(long k)
{
    return PowersOfTen().at(static_cast<std::size_t>(k));
}

// 10^k exactly, for either sign of k.
TFraction ExactPowerOfTen(long k)
{
    if (k >= 0)
        return {PowerOfTenInt(k)};
    return {1, PowerOfTenInt(-k)};
}

// The quotient and remainder of a / b, with b > 0.
std::pair<cpp_int, cpp_int> Divide(const cpp_int& a, const cpp_int& b)
{
    std::pair<cpp_int, cpp_int> result;
    divide_qr(a, b, result.first, result.second);
    return result;
}

// Rounds a / b, given as its quotient q and remainder r, to the nearest
// integer, ties to even.
cpp_int RoundHalfEven(cpp_int q, const cpp_int& r, const cpp_int& b)
{
    const cpp_int twice = r * 2;
    if (twice > b || (twice == b && bit_test(q, 0)))
        ++q;
    return q;
}

// x rounded to a significand of `bits` bits, nearest, ties to even. All
// values of a reading lie between 1e-6 and 1e13, far from either format's
// exponent limits, so the significand is the only thing that rounds.
TFraction RoundBinary(const TFraction& x, unsigned bits)
{
    if (x.num == 0)
        return {0};
    const cpp_int lowest = cpp_int(1) << (bits - 1);
    // num / den lies in (2^(mn - md - 1), 2^(mn - md + 1)), so this exponent
    // leaves a quotient of bits - 1 or bits bits.
    long exponent =
        static_cast<long>(msb(x.num)) - static_cast<long>(msb(x.den)) - static_cast<long>(bits - 1);
    for (;;) {
        cpp_int dividend = x.num;
        cpp_int divisor = x.den;
        if (exponent >= 0)
            divisor <<= static_cast<unsigned>(exponent);
        else
            dividend <<= static_cast<unsigned>(-exponent);
        const auto [quotient, remainder] = Divide(dividend, divisor);
        if (quotient < lowest) {
            --exponent;
            continue;
        }
        const cpp_int significand = RoundHalfEven(quotient, remainder, divisor);
        if (exponent >= 0)
            return {significand << static_cast<unsigned>(exponent)};
        return {significand, cpp_int(1) << static_cast<unsigned>(-exponent)};
    }
}

TFraction Extended(const TFraction& x)
{
    return RoundBinary(x, ExtendedBits);
}

TFraction Double(const TFraction& x)
{
    return RoundBinary(x, DoubleBits);
}

// 10^k as the reading takes it: exact for k >= 0 (every power up to 10^27
// fits an extended significand), the extended quotient 1 / 10^-k for k < 0.
TFraction PowerOfTen(int k)
{
    return k >= 0 ? ExactPowerOfTen(k) : Extended(ExactPowerOfTen(k));
}

// x > 0 written to 18 significant decimal digits, nearest, ties to even:
// the digits as an integer D with 10^17 <= D <= 10^18, and the scale s with
// x ~ D / 10^s.
std::pair<cpp_int, long> EighteenDigits(const TFraction& x)
{
    // A first guess at floor(log10 x) from the bit lengths (log10 2 ~ 0.30103),
    // corrected against exact powers of ten.
    long magnitude =
        (static_cast<long>(msb(x.num)) - static_cast<long>(msb(x.den))) * 30103 / 100000;
    while (!(x < ExactPowerOfTen(magnitude + 1)))
        ++magnitude;
    while (x < ExactPowerOfTen(magnitude))
        --magnitude;
    const long scale = 17 - magnitude;
    const TFraction scaled = x * ExactPowerOfTen(scale);
    const auto [quotient, remainder] = Divide(scaled.num, scaled.den);
    return {RoundHalfEven(quotient, remainder, scaled.den), scale};
}

// The patterns "##0.##" and "##0.###": the 18-digit string rounded half up
// at the last kept decimal, trailing zero decimals and a bare separator
// dropped, at least one integer digit, no grouping.
std::string FormatPattern(const TFraction& x, long decimals, std::string_view separator,
                          std::string_view prefix)
{
    cpp_int kept = 0;  // x in units of the last kept decimal
    if (x.num != 0) {
        const auto [digits, scale] = EighteenDigits(x);
        const long drop = scale - decimals;
        if (drop <= 0) {
            kept = digits * PowerOfTenInt(-drop);
        } else {
            const cpp_int& unit = PowerOfTenInt(drop);
            const auto [quotient, remainder] = Divide(digits, unit);
            kept = remainder * 2 >= unit ? cpp_int(quotient + 1) : quotient;
        }
    }
    const auto [whole, fractionDigits] = Divide(kept, PowerOfTenInt(decimals));
    std::string text = whole.str();
    std::string fraction = fractionDigits.str();
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    text += prefix;
    return text;
}

struct TUnitPrefix {
    std::string_view letter;
    int h;  // the power of ten taken out
};

// Indexed by the number of digits of the whole-ohm value.
constexpr std::array<TUnitPrefix, 13> PrefixByDigits{{
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"K", 3},
    {"K", 3},
    {"K", 3},
    {"M", 6},
    {"M", 6},
    {"M", 6},
    {"G", 9},
    {"G", 9},
    {"G", 9},
}};

// The tolerance percentages by picker position, as exact fractions.
constexpr std::array<std::pair<int, int>, 9> PercentageByPosition{{
    {1, 1},
    {2, 1},
    {1, 2},
    {1, 4},
    {1, 10},
    {1, 20},
    {5, 1},
    {10, 1},
    {20, 1},
}};

}  // namespace

TReading ReferenceReading(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4,
                          int tolerancePosition, std::string_view separator)
{
    const int n = c3 == clNone ? 10 * c1 + c2 : 100 * c1 + 10 * c2 + c3;
    const int d = c4 == clGold ? -1 : c4 == clSilver ? -2 : c4;

    const TFraction f = Double(Extended(TFraction{n} * PowerOfTen(d)));

    // f is never negative, so the integer quotient truncates toward zero.
    const std::size_t length = Divide(f.num, f.den).first.str().size();
    const TUnitPrefix unit =
        length < PrefixByDigits.size() ? PrefixByDigits[length] : TUnitPrefix{"", 0};

    const TFraction value = Extended(TFraction{n} * PowerOfTen(d - unit.h));

    TFraction percentage{0};
    if (tolerancePosition >= 0
        && tolerancePosition < static_cast<int>(PercentageByPosition.size())) {
        const auto [num, den] = PercentageByPosition[static_cast<std::size_t>(tolerancePosition)];
        percentage = {num, den};
    }
    const TFraction m = Double(percentage);
    const TFraction t = Extended(Extended(f * m) / TFraction{100});
    const TFraction scale = PowerOfTen(unit.h);
    const TFraction low = Double(Extended(Extended(f - t) / scale));
    const TFraction high = Double(Extended(Extended(f + t) / scale));

    return {FormatPattern(value, 2, separator, unit.letter),
            FormatPattern(low, 3, separator, unit.letter) + " - "
                + FormatPattern(high, 3, separator, unit.letter)};
}

}  // namespace veskarn::reference
