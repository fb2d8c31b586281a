// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/combine/divider.h"

namespace veskarn {

// One target's dividers for a person: a line naming the target, the parts
// and the range, then a line an answer, leg shape by leg shape:
//
//   3.3 V from 800 mV, from E24 parts, total 1K - 1M Ω:
//     1+1: R1 = 75K, R2 = 24K: Vout 3.3 V exact (worst case 3.062 V - 3.563 V), 33.33 µA
//     1+2: none nearer than 1+1
void AppendHumanDivider(std::string& out, std::string_view input, const TDividerTarget& target,
                        std::string_view partsName, const std::string& rangeText,
                        const TDividerResult& result, std::string_view separator);

// One target's dividers as one JSON object and a line break.
void AppendJsonDivider(std::string& out, std::string_view input, const TDividerTarget& target,
                       const TDividerResult& result);

}  // namespace veskarn
