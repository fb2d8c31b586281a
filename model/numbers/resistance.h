// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A resistance that is not a band code (a target, a stock entry, the end of
// a range), held exactly, and the one way the window writes any resistance.

namespace veskarn {

// digits × 10^exponent ohms, normalised: digits carries no trailing zero,
// and zero is 0 × 10^0, so that equal values have equal fields. Never a
// double: 0.1 and 12.345K must compare and print exactly as typed.
struct TResistance {
    std::int64_t digits = 0;
    int exponent = 0;

    friend bool operator==(const TResistance&, const TResistance&) = default;
    friend std::strong_ordering operator<=>(const TResistance& a, const TResistance& b);
};

// The most significant digits a written resistance may carry.
inline constexpr int ResistanceMostDigits = 9;

// digits × 10^exponent, normalised; digits must not be negative.
TResistance MakeResistance(std::int64_t digits, int exponent);
TResistance ResistanceOfMilliohms(long long milliohms);

// The value in whole milliohms, as the solver's parts are held; nothing
// where it is finer than a milliohm or beyond a long long.
std::optional<long long> WholeMilliohms(const TResistance& resistance);

int SignificantDigits(const TResistance& resistance);  // 0 for zero
// The power of ten of the leading digit: 2 for 470, -1 for 0.47; 0 for zero.
int TopPlace(const TResistance& resistance);

// In the window's style, with every digit it has: "0.383", "4.99K",
// "12.34K", "2.2M", "1G"; separator is the regional decimal separator.
std::string ResistanceName(const TResistance& resistance, std::string_view separator);

// In ohms as scripts read it, every digit written out with ".": "4700",
// "0.372", "3333.3".
std::string ResistanceOhmsText(const TResistance& resistance);

}  // namespace veskarn
