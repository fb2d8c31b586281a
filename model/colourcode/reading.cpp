// SPDX-License-Identifier: MIT
#include "model/colourcode/reading.h"

#include <array>
#include <cstdint>

#include "model/colourcode/bandkinds.h"
#include "model/numbers/extended.h"
#include "model/numbers/numberformat.h"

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

}  // namespace

TReading ComputeReading(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4,
                        int tolerancePosition, std::string_view decimalSeparator)
{
    // Every code is offered once the defaults stand in.
    const TValueBands bands{c1, c2, c3, c4};
    const std::optional<TBandValue> offered = BandValue(bands);
    const TBandValue value =
        offered ? *offered : BandValue(OfferedOrDefault(bands)).value_or(TBandValue{});
    const int exponent = value.exponent;

    const TExtended n = TExtended::FromInteger(static_cast<std::uint64_t>(value.significand));
    const double ohms = (n * TExtended::PowerOfTen(exponent)).ToDouble();

    // At most 999 * 10^9, well inside 64 bits.
    const TUnitPrefix prefix = PrefixForDigits(DecimalDigitCount(static_cast<std::int64_t>(ohms)));

    TReading reading;
    AppendDecimals(reading.value,
                   ToDecimalDigits(n * TExtended::PowerOfTen(exponent - prefix.power)), 2,
                   decimalSeparator);
    reading.value += prefix.letter;

    // By position in the picker, not by colour code. The quotient is the
    // double nearest the percentage, as the literal 0.1 would be.
    const TToleranceKind* kind = ToleranceAt(tolerancePosition);
    const double percent = kind != nullptr ? kind->hundredths / 100.0 : 0.0;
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
