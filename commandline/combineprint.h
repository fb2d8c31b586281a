// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/combine/combine.h"

namespace veskarn {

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
