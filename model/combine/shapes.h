// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/combine/network.h"

// The shapes a network of up to four parts can take, and what the search
// needs of them: a canonical order of the parts, keys to tell networks
// apart, exact values, the tree an answer carries and the order of formulas.

namespace veskarn::solver {

enum class TShape : std::uint8_t {
    One,
    Series2,
    Parallel2,
    Series3,
    Parallel3,
    OnePlusPair,      // a + (b ∥ c)
    OneParallelPair,  // a ∥ (b + c)
    Series4,
    Parallel4,
    TwoPlusPair,        // a + b + (c ∥ d)
    TwoParallelPair,    // a ∥ b ∥ (c + d)
    ParallelPairs,      // (a ∥ b) + (c ∥ d)
    SeriesPairs,        // (a + b) ∥ (c + d)
    OnePlusTriple,      // a + (b ∥ c ∥ d)
    OneParallelTriple,  // a ∥ (b + c + d)
    OnePlusNested,      // a + (b ∥ (c + d))
    OneParallelNested,  // a ∥ (b + (c ∥ d))
};
inline constexpr int ShapeCount = 17;

struct TShapeInfo {
    // Prefix notation: S or P with the number of operands, parts a to d.
    std::string_view pattern;
    int parts;
    // Runs of interchangeable parts, [first, last).
    std::array<std::pair<int, int>, 2> runs;
    bool pairsSwap;  // the pairs (a, b) and (c, d) are interchangeable too
};

const TShapeInfo& InfoOf(TShape shape);
bool IsSeriesOnly(TShape shape);

using TParts = std::array<std::uint16_t, 4>;  // indices of parts, in the shape's order

// Sorts parts[first, last) ascending.
void SortRun(TParts& parts, int first, int last);
// One order for the same network, so that it is kept once however found.
void Canonicalise(TShape shape, TParts& parts);
std::uint64_t NetworkKey(TShape shape, const TParts& parts);
// The parts as a multiset, for telling answers apart.
std::uint64_t MultisetKey(TParts parts, int count);

// The parts of the search by index: their values, their tolerances and their
// names as the formulas write them.
struct TPartBook {
    std::span<const long long> values;
    std::span<const int> tolerances;  // hundredths of a percent
    std::span<const std::string> texts;
    // Each text's place among the texts in byte order.
    std::span<const std::uint16_t> textRanks;
    // How many of each the stock holds, 0 for no limit; empty for a series.
    std::span<const int> counts;

    std::array<long long, 4> Ohms(TShape shape, const TParts& parts) const;
};

// The exact value of the shape over the parts' values, in milliohms.
TNetworkRational ShapeValue(TShape shape, const std::array<long long, 4>& values);

// The network as an answer carries it: operands ordered by what they add,
// the largest first in series and the smallest first in parallel (the part
// that sets the value leads), equal ones by their formula.
TNetwork LaidOutNetwork(const TPartBook& book, TShape shape, const TParts& parts);

// Whether the formula of one network comes before another's, both of the
// same number of parts. A formula is written only where the shapes need it,
// and then kept in the given string for the next comparison.
bool FormulaBefore(const TPartBook& book, TShape shapeA, const TParts& partsA,
                   std::string& formulaA, TShape shapeB, const TParts& partsB,
                   std::string& formulaB);

}  // namespace veskarn::solver
