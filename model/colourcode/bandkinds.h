// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/colourcode/colortable.h"

namespace veskarn {

// The preferred-number series of IEC 60063.
enum class TESeries { E6, E12, E24, E48, E96, E192 };

// One entry of the tolerance picker. The array below is in picker order,
// which the window and copied readings refer to by position.
struct TToleranceKind {
    TColorCode code;
    int hundredths;         // of a percent: 500 is ±5 %
    char letter;            // IEC 60062
    std::string_view text;  // as written after a value, with a point
    TESeries series;        // the series the tolerance implies
};

inline constexpr std::array<TToleranceKind, 9> ToleranceKinds{{
    {1, 100, 'F', "\u00B11%", TESeries::E96},
    {2, 200, 'G', "\u00B12%", TESeries::E48},
    {5, 50, 'D', "\u00B10.5%", TESeries::E192},
    {6, 25, 'C', "\u00B10.25%", TESeries::E192},
    {7, 10, 'B', "\u00B10.1%", TESeries::E192},
    {8, 5, 'A', "\u00B10.05%", TESeries::E192},
    {10, 500, 'J', "\u00B15%", TESeries::E24},
    {11, 1000, 'K', "\u00B110%", TESeries::E12},
    {12, 2000, 'M', "\u00B120%", TESeries::E6},
}};

// One entry of the temperature picker other than None, in picker order.
struct TTemperatureKind {
    TColorCode code;
    int ppm;  // per kelvin
};

inline constexpr std::array<TTemperatureKind, 4> TemperatureKinds{{
    {1, 100},
    {2, 50},
    {3, 15},
    {4, 25},
}};

// The tolerance at a picker position, or nothing for a position outside 0..8.
constexpr const TToleranceKind* ToleranceAt(int position)
{
    if (position < 0 || position >= static_cast<int>(ToleranceKinds.size()))
        return nullptr;
    return &ToleranceKinds[static_cast<std::size_t>(position)];
}

// The picker position of a tolerance in hundredths of a percent, if offered.
constexpr std::optional<int> TolerancePositionOf(long long hundredths)
{
    for (std::size_t i = 0; i < ToleranceKinds.size(); ++i)
        if (ToleranceKinds[i].hundredths == hundredths)
            return static_cast<int>(i);
    return std::nullopt;
}

// The picker position of a tolerance letter in either case, if offered.
constexpr std::optional<int> TolerancePositionOfLetter(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    for (std::size_t i = 0; i < ToleranceKinds.size(); ++i)
        if (ToleranceKinds[i].letter == letter)
            return static_cast<int>(i);
    return std::nullopt;
}

// The temperature band with the given ppm, if the picker offers it.
constexpr const TTemperatureKind* TemperatureWithPpm(long long ppm)
{
    for (const TTemperatureKind& kind : TemperatureKinds)
        if (kind.ppm == ppm)
            return &kind;
    return nullptr;
}

constexpr const TTemperatureKind* TemperatureWithCode(TColorCode code)
{
    for (const TTemperatureKind& kind : TemperatureKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

// A tolerance's text ("±0.5%") with the given decimal separator in place of
// the point.
std::string ToleranceTextWith(const TToleranceKind& kind, std::string_view decimalSeparator);

}  // namespace veskarn
