// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/combine/combine.h"
#include "model/readers/resistanceread.h"

namespace veskarn {

// The range of the parts as typed after --range: "10-1M", "1k - 100k",
// "4.7 kΩ-47 kΩ". Each end is read as a resistance, so the dash that splits
// them is the last one with a value on either side. How far the ends may
// reach is checked by the solver, not here.
struct TPartRangeParse {
    std::optional<long long> lowMilliohms;
    std::optional<long long> highMilliohms;
    std::string error;  // one sentence; empty when both ends are set
};
TPartRangeParse ParsePartRange(std::string_view text, std::string_view localeSeparator);

// One target's answers for a person: a line naming the target and the
// parts, then a line an answer, fewest parts first:
//
//   5.3K, from E24 parts:
//     2 parts: 4.7K + 560 = 5.26K Ω -0.755% (4.997K - 5.523K)
void AppendHumanCombinations(std::string& out, std::string_view input, std::string_view partsName,
                             const TCombineResult& result, std::string_view separator);

// One target's answers as one JSON object and a line break, its numbers
// written from the exact values; targetOhms as scripts read it: "5300".
void AppendJsonCombinations(std::string& out, std::string_view input, std::string_view targetOhms,
                            const TCombineResult& result);

}  // namespace veskarn
