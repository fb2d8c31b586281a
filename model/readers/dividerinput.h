// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/combine/divider.h"

namespace veskarn {

// A number read exactly, or the sentence that refuses it.
struct TFractionParse {
    std::optional<TDividerRational> value;
    std::string error;  // one sentence; empty when value holds
};

// A ratio Vout / Vin: a decimal such as "0.2424" (with "." or the locale's
// separator) or a fraction of whole numbers such as "8/33"; strictly
// between 0 and 1.
TFractionParse ReadDividerRatio(std::string_view text, std::string_view localeSeparator);

// A voltage in volts: "3.3", "3.3V", "3,3 V" where the locale writes a
// comma, "800mV"; above 0 and at most 100 kV, with at most 9 significant
// digits.
TFractionParse ReadVoltage(std::string_view text, std::string_view localeSeparator);

// The range of a divider's total, "1k-1M", each end read as a resistance.
struct TTotalRangeParse {
    long long lowMilliohms = 0;
    long long highMilliohms = 0;
    std::string error;  // one sentence; empty when both ends are read
};
TTotalRangeParse ReadTotalRange(std::string_view text, std::string_view localeSeparator);

// A target as typed for a mode, with the voltage typed beside it for Vin or
// Vref: the ratio and voltages the solver takes, or the refusal.
struct TDividerTargetParse {
    std::optional<TDividerTarget> target;
    std::string error;
};
TDividerTargetParse ReadDividerTarget(TDividerMode mode, std::string_view targetText,
                                      std::string_view voltageText,
                                      std::string_view localeSeparator);

}  // namespace veskarn
