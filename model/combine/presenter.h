// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/combine/answer.h"
#include "model/combine/network.h"

namespace veskarn {

// Every text the front ends show for a network or an answer, written from its
// data. separator is the locale's decimal separator for the window's texts;
// the texts for scripts always use ".".

// A part's own value with all its digits, in the window's style: "0.383",
// "4.99K", "12.34K", "2.2M"; ResistanceName for whole milliohms.
std::string PartName(long long milliohms, std::string_view separator);

// How many significant digits a computed value, a ratio and an error show
// to people, and how many a number for scripts has.
inline constexpr int ComputedValueDigits = 4;
inline constexpr int ErrorDigits = 3;
inline constexpr int ScriptDigits = 9;

// An error's size relative to its target as a signed percentage to
// ErrorDigits digits, zeros kept: "-0.755%", "+12.0%", "+0.0100%"; more
// digits where those would read 100 % though the error is not: "-99.99%".
// "exact" for 0. The divider's error carries its sign.
std::string ErrorPercentText(const TNetworkRational& size, bool negative,
                             std::string_view separator);
std::string ErrorPercentText(const TDividerRational& error, std::string_view separator);
// The same for scripts, a JSON number to ScriptDigits digits: "-0.754716981", "0".
std::string ErrorPercentNumber(const TNetworkRational& size, bool negative);
std::string ErrorPercentNumber(const TDividerRational& error);
// A divider's ratio to ComputedValueDigits digits, more where those would
// read 1: "0.2424", "0.00001", "0.999999".
std::string RatioText(const TDividerRational& ratio, std::string_view separator);

// A computed value in milliohms, to 4 significant digits in the window's
// style, or as many as asked for: "5.26K".
std::string ComputedValueText(const TNetworkRational& milliohms, std::string_view separator,
                              int significant = ComputedValueDigits);

// "4.7K + 560", "10K ∥ 12K", "(2.2K + 1K) ∥ 6.8K".
std::string FormulaText(const TNetwork& network, std::string_view separator);

// Every part at the end of its tolerance: "4.997K - 5.523K".
std::string RangeText(const TNetwork& network, std::string_view separator);

// The answer's error as ErrorPercentText writes it.
std::string ErrorText(const TCombineAnswer& answer, std::string_view separator);

// For scripts: the error in percent as ErrorPercentNumber writes it, the
// value in ohms to 9 significant digits ("5296.55172") and exactly, in lowest
// terms ("5260/1"), and a part in ohms ("4700", "0.47").
std::string ErrorPercentNumber(const TCombineAnswer& answer);
std::string OhmsText(const TNetworkRational& milliohms);
std::string ExactOhmsText(const TNetworkRational& milliohms);
std::string PartOhmsText(long long milliohms);

struct TAnswerTexts {
    std::string formula;
    std::string value;  // without the unit
    std::string error;  // as ErrorText
    std::string range;
    // "4.7K + 560: 5.26K Ω, error -0.755%, range 4.997K - 5.523K"
    std::string accessibleName;
    // "4.7K + 560 = 5.26K Ω, error -0.755%, range 4.997K - 5.523K"
    std::string clipboard;
    // "4.7K + 560 = 5.26K Ω -0.755% (4.997K - 5.523K)"
    std::string line;
};
TAnswerTexts PresentAnswer(const TCombineAnswer& answer, std::string_view separator);

// "3 parts: none nearer than 2 parts".
std::string NoneNearerText(int count, int fewer);

}  // namespace veskarn
