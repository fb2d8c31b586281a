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

// A computed value in milliohms, to 4 significant digits in the window's
// style: "5.26K".
std::string ComputedValueText(const TNetworkRational& milliohms, std::string_view separator);

// "4.7K + 560", "10K ∥ 12K", "(2.2K + 1K) ∥ 6.8K".
std::string FormulaText(const TNetwork& network, std::string_view separator);

// Every part at the end of its tolerance: "4.997K - 5.523K".
std::string RangeText(const TNetwork& network, std::string_view separator);

// A ratio as a percentage to 3 significant digits, signed: "-0.755%",
// "+12.0%"; "exact" for 0.
std::string ErrorText(const TCombineAnswer& answer, std::string_view separator);

// For scripts: the error in percent as a JSON number ("-0.755", "0"), the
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
