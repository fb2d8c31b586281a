// SPDX-License-Identifier: MIT
#include "model/reading.h"

#include <array>
#include <cstdint>

#include "model/extended.h"
#include "model/numberformat.h"

namespace veskarn {

namespace {

struct TUnitPrefix {
    int maxDigits;  // of the whole-ohm value
    std::string_view letter;
    int power;  // of ten taken out of the value
};

constexpr std::array<TUnitPrefix, 4> UnitPrefixes{{
    {3, "", 0},
    {6, "K", 3},
    {9, "M", 6},
    {12, "G", 9},
}};

// By position in the tolerance picker, whose order is fixed; the colour code
// would not do, as several codes share no simple relation to the percentage.
constexpr std::array<double, 9> TolerancePercent{1, 2, 0.5, 0.25, 0.1, 0.05, 5, 10, 20};

TUnitPrefix PrefixForDigits(int digits)
{
    for (const TUnitPrefix& prefix : UnitPrefixes)
        if (digits <= prefix.maxDigits)
            return prefix;
    return UnitPrefixes.front();  // cannot arise from the pickers' colours
}

int DecimalDigitCount(std::int64_t value)
{
    int count = 1;
    for (std::int64_t power = 10; count < 18 && value >= power; power *= 10)
        ++count;
    return count;
}

TColorCode CodeOrDefault(TBandSlot slot, TColorCode code)
{
    return SlotOffers(slot, code) ? code : DefaultCode(slot);
}

}  // namespace

TReading ComputeReading(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4,
                        int tolerancePosition, std::string_view decimalSeparator)
{
    c1 = CodeOrDefault(1, c1);
    c2 = CodeOrDefault(2, c2);
    c3 = CodeOrDefault(3, c3);
    c4 = CodeOrDefault(4, c4);

    int significant = 10 * c1 + c2;
    if (c3 != clNone)
        significant = 10 * significant + c3;
    // Gold and Silver divide by 10 and 100.
    const int exponent = c4 <= 9 ? c4 : 9 - c4;

    const TExtended n = TExtended::FromInteger(static_cast<std::uint64_t>(significant));
    const double ohms = (n * TExtended::PowerOfTen(exponent)).ToDouble();

    // At most 999 * 10^9, well inside 64 bits.
    const TUnitPrefix prefix = PrefixForDigits(DecimalDigitCount(static_cast<std::int64_t>(ohms)));

    TReading reading;
    AppendDecimals(reading.value,
                   ToDecimalDigits(n * TExtended::PowerOfTen(exponent - prefix.power)), 2,
                   decimalSeparator);
    reading.value += prefix.letter;

    const double percent =
        tolerancePosition >= 0 && tolerancePosition < static_cast<int>(TolerancePercent.size())
        ? TolerancePercent[static_cast<std::size_t>(tolerancePosition)]
        : 0.0;
    const TExtended f = TExtended::FromDouble(ohms);
    const TExtended tolerance = f * TExtended::FromDouble(percent) / TExtended::FromInteger(100);
    const TExtended scale = TExtended::PowerOfTen(prefix.power);
    // Dividing by one changes nothing; skipping it saves a division on every
    // reading below 1000 ohms.
    const auto scaled = [&scale, &prefix](const TExtended& x) {
        return prefix.power == 0 ? x : x / scale;
    };
    const double low = scaled(f - tolerance).ToDouble();
    const double high = scaled(f + tolerance).ToDouble();

    AppendDecimals(reading.range, ToDecimalDigits(low), 3, decimalSeparator);
    reading.range += prefix.letter;
    reading.range += " - ";
    AppendDecimals(reading.range, ToDecimalDigits(high), 3, decimalSeparator);
    reading.range += prefix.letter;
    return reading;
}

}  // namespace veskarn
