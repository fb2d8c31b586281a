// SPDX-License-Identifier: MIT
#include "model/numbers/resistance.h"

#include <cmath>
#include <limits>

namespace veskarn {

namespace {

// 10^power by repeated multiplication; a power of zero or below gives 1.
std::int64_t PowerOfTen(int power)
{
    std::int64_t value = 1;
    for (int i = 0; i < power; ++i)
        value *= 10;
    return value;
}

}  // namespace

// Moves trailing zeros into the exponent, 4700 × 10^0 becoming 47 × 10^2, so that the defaulted ==
// compares by value.
TResistance MakeResistance(std::int64_t digits, int exponent)
{
    // Zero must stop here: 0 % 10 is 0, so the loop below would never end.
    if (digits <= 0)
        return {};
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return {digits, exponent};
}

TResistance ResistanceOfMilliohms(long long milliohms)
{
    // 4700 milliohms is 4700 × 10^-3, normalised to 47 × 10^-1.
    return MakeResistance(milliohms, -3);
}

int SignificantDigits(const TResistance& resistance)
{
    int count = 0;
    for (std::int64_t rest = resistance.digits; rest > 0; rest /= 10)
        ++count;
    return count;
}

int TopPlace(const TResistance& resistance)
{
    // 47 × 10^1 has two digits, so its top place is 2 - 1 + 1 = 2.
    return resistance.digits == 0 ? 0 : SignificantDigits(resistance) - 1 + resistance.exponent;
}

std::strong_ordering operator<=>(const TResistance& a, const TResistance& b)
{
    // Zero lies below every non-zero value, since normalised digits are never negative; two zeros
    // are equal.
    if (a.digits == 0 || b.digits == 0)
        return (a.digits != 0) <=> (b.digits != 0);
    if (const auto places = TopPlace(a) <=> TopPlace(b); std::is_neq(places))
        return places;
    // The same leading place: pad the shorter to as many digits as the
    // longer, which keeps both below 10^19.
    const int aCount = SignificantDigits(a);
    const int bCount = SignificantDigits(b);
    const int count = std::max(aCount, bCount);
    // 47 × 10^1 against 471 × 10^0, both top place 2: 47 pads to 470, which is below 471.
    return a.digits * PowerOfTen(count - aCount) <=> b.digits * PowerOfTen(count - bCount);
}

std::optional<long long> WholeMilliohms(const TResistance& resistance)
{
    if (resistance.digits == 0)
        return 0;
    // 47 × 10^-1 gives shift 2 and 4700; a negative shift means digits finer than a milliohm.
    const int shift = resistance.exponent + 3;
    if (shift < 0)
        return std::nullopt;
    long long value = resistance.digits;
    for (int i = 0; i < shift; ++i) {
        // Tested before each multiplication, so the value never passes the long long limit.
        if (value > std::numeric_limits<long long>::max() / 10)
            return std::nullopt;
        value *= 10;
    }
    return value;
}

namespace {

// digits × 10^exponent written out, the separator before any decimals.
std::string DigitsText(std::int64_t digits, int exponent, std::string_view separator,
                       std::string_view suffix)
{
    // 47 at exponent -3: padded to "0047", so that one digit stays before the separator, then
    // written as "0.047".
    std::string text = std::to_string(digits);
    // Far beyond any part: a short form rather than pages of zeros.
    constexpr int MostZeros = 40;
    if (exponent > MostZeros || exponent < -MostZeros)
        return text + "e" + std::to_string(exponent) + std::string(suffix);
    if (exponent >= 0) {
        text.append(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto fraction = static_cast<std::size_t>(-exponent);
        if (fraction >= text.size())
            text.insert(0, fraction - text.size() + 1, '0');
        text.insert(text.size() - fraction, separator);
    }
    return text + std::string(suffix);
}

}  // namespace

// The prefix moves the exponent, never the digits: 4990 is 499 × 10^1 with top place 3, so it is
// written as 499 × 10^-2 with "K", giving "4.99K"; below 1000 there is no prefix.
std::string ResistanceName(const TResistance& resistance, std::string_view separator)
{
    if (resistance.digits == 0)
        return "0";
    const int top = TopPlace(resistance);
    int exponent = resistance.exponent;
    std::string_view prefix;
    if (top >= 9) {
        prefix = "G";
        exponent -= 9;
    } else if (top >= 6) {
        prefix = "M";
        exponent -= 6;
    } else if (top >= 3) {
        prefix = "K";
        exponent -= 3;
    }
    return DigitsText(resistance.digits, exponent, separator, prefix);
}

std::string ResistanceOhmsText(const TResistance& resistance)
{
    // 3.3K, held as 33 × 10^2, gives "3300".
    return DigitsText(resistance.digits, resistance.exponent, ".", {});
}

}  // namespace veskarn
