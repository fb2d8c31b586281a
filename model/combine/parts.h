// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "model/combine/combine.h"
#include "model/combine/grades.h"

// The parts a search may use: a series within the parts' range, or a stock
// list whole.

namespace veskarn::solver {

// Indices of parts fit 12 bits in the keys of networks.
inline constexpr std::size_t MostStockValues = 1000;

struct TPartList {
    std::vector<long long> values;  // sorted, distinct
    std::vector<int> tolerances;    // hundredths of a percent, by value
    std::vector<int> counts;        // how many the stock holds, 0 for no limit; empty for a series
    TGradeBook grades;              // a stock value's tolerances, where it has several
    std::optional<TRefusal> refusal;  // why the parts cannot be used
};

TPartList ListParts(const TCombineParts& parts);

}  // namespace veskarn::solver
