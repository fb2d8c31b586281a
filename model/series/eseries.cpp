// SPDX-License-Identifier: MIT
#include "model/series/eseries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "model/readers/messages.h"

namespace veskarn {

namespace {

// The published lists. They depart from rounding 10^(i/n) in places (E24's
// 27 to 47 and 82, E192's 920), which is why they are written out.
constexpr std::array<int, 6> E6{10, 15, 22, 33, 47, 68};

constexpr std::array<int, 12> E12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};

constexpr std::array<int, 24> E24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

constexpr std::array<int, 48> E48{
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953,
};

constexpr std::array<int, 96> E96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

constexpr std::array<int, 192> E192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

constexpr std::array<TESeries, 6> AllSeries{TESeries::E6,  TESeries::E12, TESeries::E24,
                                            TESeries::E48, TESeries::E96, TESeries::E192};

constexpr int NoTolerancePosition = 8;  // read as ±20 %

int ValidPosition(int tolerancePosition)
{
    return ToleranceAt(tolerancePosition) != nullptr ? tolerancePosition : NoTolerancePosition;
}

bool IsThreeDigit(TESeries series)
{
    return series == TESeries::E48 || series == TESeries::E96 || series == TESeries::E192;
}

// A value other than zero as three significant digits: digits × 10^power with
// digits in 100..999, so that every series compares on one scale.
struct TScaled {
    int digits = 0;
    int power = 0;
};

// The value of the bands as the reading computes it (an unknown code reads
// as its slot's default colour), or nothing for zero.
std::optional<TScaled> ScaledValue(const TValueBands& bands)
{
    const TBandValue value = BandValue(OfferedOrDefault(bands)).value_or(TBandValue{});
    if (value.significand == 0)
        return std::nullopt;
    TScaled scaled{value.significand, value.exponent};
    while (scaled.digits < 100) {
        scaled.digits *= 10;
        --scaled.power;
    }
    return scaled;
}

// The series' decade on the three-digit scale.
std::vector<int> ScaledSeries(TESeries series)
{
    const std::span<const int> values = SeriesValues(series);
    std::vector<int> scaled(values.begin(), values.end());
    if (!IsThreeDigit(series))
        for (int& value : scaled)
            value *= 10;
    return scaled;
}

// Whether the bands hold the value exactly: at most 999 × 10^9, and no digit
// finer than 0.01 ohm (three digits at most is given by the scale).
bool Holdable(TScaled value)
{
    int power = value.power;
    for (int digits = value.digits; digits % 10 == 0; digits /= 10)
        ++power;
    return value.power <= 9 && power >= -2;
}

// The series value next to `at` strictly above (direction > 0) or below it,
// across decades, whether or not the bands can hold it.
TScaled Neighbour(const std::vector<int>& decade, TScaled at, int direction)
{
    if (direction > 0) {
        const auto next = std::upper_bound(decade.begin(), decade.end(), at.digits);
        return next != decade.end() ? TScaled{*next, at.power}
                                    : TScaled{decade.front(), at.power + 1};
    }
    const auto next = std::lower_bound(decade.begin(), decade.end(), at.digits);
    return next != decade.begin() ? TScaled{*(next - 1), at.power}
                                  : TScaled{decade.back(), at.power - 1};
}

// Below 0.01 ohm (100 × 10^-4) and above 999 × 10^9 nothing is holdable.
constexpr int LowestPower = -4;
constexpr int HighestPower = 9;

bool WithinBands(TScaled value)
{
    return value.power >= LowestPower && value.power <= HighestPower;
}

// Stepping stops at 0.1 ohm (100 × 10^-3): below it the first digit band
// would be Black, a marking no maker uses.
constexpr int LowestStepPower = -3;

// The next standard value strictly above (direction > 0) or below the value
// that the bands hold, if any. From zero, upwards means from the smallest.
std::optional<TScaled> NextStandard(TESeries series, std::optional<TScaled> from, int direction)
{
    const std::vector<int> decade = ScaledSeries(series);
    if (!from) {
        if (direction < 0)
            return std::nullopt;
        const TScaled smallest{decade.front(), LowestStepPower};
        if (Holdable(smallest))
            return smallest;
    }
    TScaled at = from.value_or(TScaled{decade.front(), LowestStepPower});
    while (true) {
        at = Neighbour(decade, at, direction);
        if (!WithinBands(at))
            return std::nullopt;
        // from below the floor, a step up lands on it
        if (at.power < LowestStepPower) {
            if (direction < 0)
                return std::nullopt;
            continue;
        }
        if (Holdable(at))
            return at;
    }
}

// The series' own neighbour of a value, even one finer than the bands can
// show: that is a part the user can buy. Nothing above 999G, as no band
// reaches it.
std::optional<TScaled> NearestStandard(TESeries series, TScaled from, int direction)
{
    const TScaled next = Neighbour(ScaledSeries(series), from, direction);
    if (!WithinBands(next))
        return std::nullopt;
    return next;
}

// As the window writes values; one finer than the bands can hold (always
// below 1 ohm) keeps all its decimals, "0.0298".
std::string ValueText(TScaled value, std::string_view separator)
{
    if (Holdable(value))
        return veskarn::ValueText(value.digits, value.power, separator);
    std::string digits = std::to_string(value.digits);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++value.power;
    }
    const int point = static_cast<int>(digits.size()) + value.power;
    if (point > 0)  // cannot arise: such values are holdable
        return digits.substr(0, static_cast<std::size_t>(point)) + std::string(separator)
            + digits.substr(static_cast<std::size_t>(point));
    return '0' + std::string(separator) + std::string(static_cast<std::size_t>(-point), '0')
        + digits;
}

// A value of the series for the sentences, if there is one.
std::optional<TSeriesValue> SentenceValue(std::optional<TScaled> value, std::string_view separator)
{
    if (!value)
        return std::nullopt;
    return TSeriesValue{ValueText(*value, separator), !Holdable(*value)};
}

}  // namespace

std::span<const int> SeriesValues(TESeries series)
{
    switch (series) {
    case TESeries::E6:
        return E6;
    case TESeries::E12:
        return E12;
    case TESeries::E24:
        return E24;
    case TESeries::E48:
        return E48;
    case TESeries::E96:
        return E96;
    case TESeries::E192:
        return E192;
    }
    return {};
}

std::string_view SeriesName(TESeries series)
{
    switch (series) {
    case TESeries::E6:
        return "E6";
    case TESeries::E12:
        return "E12";
    case TESeries::E24:
        return "E24";
    case TESeries::E48:
        return "E48";
    case TESeries::E96:
        return "E96";
    case TESeries::E192:
        return "E192";
    }
    return {};
}

TESeries SeriesForTolerance(int tolerancePosition)
{
    return ToleranceAt(ValidPosition(tolerancePosition))->series;
}

bool InSeries(TESeries series, const TValueBands& bands)
{
    const std::optional<TScaled> value = ScaledValue(bands);
    if (!value)
        return false;
    const std::vector<int> decade = ScaledSeries(series);
    return std::binary_search(decade.begin(), decade.end(), value->digits);
}

std::string StandardValueSentence(const TValueBands& bands, int tolerancePosition,
                                  std::string_view decimalSeparator)
{
    const TESeries series = SeriesForTolerance(tolerancePosition);
    TSeriesMessage message(TSeriesMessageKind::ZeroLink, SeriesName(series));
    message.tolerance = ToleranceText(ValidPosition(tolerancePosition));

    const std::optional<TScaled> scaled = ScaledValue(bands);
    if (!scaled)
        return SeriesMessageText(message);

    for (const TESeries other : AllSeries)
        if (other != series && InSeries(other, bands))
            message.others.emplace_back(SeriesName(other));

    if (InSeries(series, bands)) {
        message.kind = TSeriesMessageKind::Standard;
        return SeriesMessageText(message);
    }
    message.kind = TSeriesMessageKind::NotStandard;
    message.first = SentenceValue(NearestStandard(series, *scaled, -1), decimalSeparator);
    message.second = SentenceValue(NearestStandard(series, *scaled, +1), decimalSeparator);
    return SeriesMessageText(message);
}

std::optional<TValueBands> StepSeries(const TValueBands& bands, int tolerancePosition,
                                      int direction)
{
    if (direction == 0)
        return std::nullopt;
    const TESeries series = SeriesForTolerance(tolerancePosition);
    const std::optional<TScaled> next = NextStandard(series, ScaledValue(bands), direction);
    if (!next)
        return std::nullopt;
    // A three-digit series keeps three digit bands even where two would do,
    // so that stepping through it does not move the bands back and forth.
    const bool three = IsThreeDigit(series) || bands.c3 != clNone;
    return BandsForValue(next->digits, next->power, three);
}

std::string StepSeriesNotice(const TValueBands& bands, int tolerancePosition, int direction,
                             std::string_view decimalSeparator)
{
    if (direction == 0)
        return {};
    const TESeries series = SeriesForTolerance(tolerancePosition);
    TSeriesMessage message(TSeriesMessageKind::NothingBelowZero, SeriesName(series));
    message.separator = decimalSeparator;
    const std::optional<TScaled> scaled = ScaledValue(bands);
    const bool zero = !scaled;
    if (zero && direction < 0)
        return SeriesMessageText(message);
    const TScaled value = scaled.value_or(TScaled{});
    const std::optional<TScaled> next = NextStandard(series, scaled, direction);
    if (!next) {
        message.kind = direction > 0 ? TSeriesMessageKind::NoLarger : TSeriesMessageKind::NoSmaller;
        return SeriesMessageText(message);
    }
    if (zero)
        return {};  // the smallest value of every series is the bands' finest step

    // What the step leaves out lies strictly between the value and the next.
    const std::vector<int> decade = ScaledSeries(series);
    int passed = 0;
    TScaled first;
    TScaled last;
    for (TScaled at = Neighbour(decade, value, direction);
         at.digits != next->digits || at.power != next->power;
         at = Neighbour(decade, at, direction)) {
        if (passed++ == 0)
            first = at;
        last = at;
    }
    if (passed == 0)
        return {};
    message.kind = TSeriesMessageKind::PassedOver;
    message.count = passed;
    message.first = SentenceValue(first, decimalSeparator);
    message.second = SentenceValue(last, decimalSeparator);
    return SeriesMessageText(message);
}

}  // namespace veskarn
