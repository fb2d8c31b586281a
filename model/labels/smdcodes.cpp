// SPDX-License-Identifier: MIT
#include "model/labels/smdcodes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "model/series/eseries.h"

namespace veskarn {

namespace {

struct TEiaMultiplier {
    int power;
    char letter;
};

// The letters makers print most; the reader also takes R, S and H.
constexpr std::array<TEiaMultiplier, 9> EiaMultipliers{{
    {-3, 'Z'},
    {-2, 'Y'},
    {-1, 'X'},
    {0, 'A'},
    {1, 'B'},
    {2, 'C'},
    {3, 'D'},
    {4, 'E'},
    {5, 'F'},
}};

std::int64_t PowerOfTen(int power)
{
    std::int64_t result = 1;
    for (int i = 0; i < power; ++i)
        result *= 10;
    return result;
}

// The value with exactly `count` significant digits and the power of ten
// that goes with them, or nothing where it has more digits than that.
struct TScaled {
    std::int64_t significand;
    int power;
};

std::optional<TScaled> WithDigits(const TResistance& value, int count)
{
    const int digits = SignificantDigits(value);
    if (digits > count)
        return std::nullopt;
    return TScaled{value.digits * PowerOfTen(count - digits), value.exponent - (count - digits)};
}

std::string Padded(std::int64_t number, int width)
{
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// significand digits then the power of ten, for values of at least
// 10^(count - 1) ohms; R as the point below that, in count + 1 characters.
std::optional<std::string> DigitCode(const TResistance& value, int count)
{
    if (value.digits == 0)
        return std::string(static_cast<std::size_t>(count + 1), '0');
    const int top = TopPlace(value);
    if (top >= count - 1) {
        const std::optional<TScaled> scaled = WithDigits(value, count);
        if (!scaled || scaled->power > 9)
            return std::nullopt;
        return std::to_string(scaled->significand) + static_cast<char>('0' + scaled->power);
    }
    // below: the whole ohms, R, then as many decimals as the code has room for
    const int whole = top >= 0 ? top + 1 : 0;
    const int decimals = count - whole;
    if (value.exponent < -decimals)
        return std::nullopt;
    std::string text = Padded(value.digits * PowerOfTen(value.exponent + decimals), count);
    text.insert(static_cast<std::size_t>(whole), 1, 'R');
    return text;
}

std::optional<std::string> Eia96Code(const TResistance& value)
{
    const std::optional<TScaled> scaled = WithDigits(value, 3);
    if (value.digits == 0 || !scaled)
        return std::nullopt;
    const std::span<const int> e96 = SeriesValues(TESeries::E96);
    const auto found = std::find(e96.begin(), e96.end(), scaled->significand);
    const auto* multiplier =
        std::find_if(EiaMultipliers.begin(), EiaMultipliers.end(),
                     [&scaled](const TEiaMultiplier& m) { return m.power == scaled->power; });
    if (found == e96.end() || multiplier == EiaMultipliers.end())
        return std::nullopt;
    return Padded(found - e96.begin() + 1, 2) + multiplier->letter;
}

}  // namespace

TSmdCodes SmdCodes(const TResistance& value)
{
    return {DigitCode(value, 2), DigitCode(value, 3), Eia96Code(value)};
}

}  // namespace veskarn
