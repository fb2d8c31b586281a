// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/combine/answer.h"
#include "model/combine/search.h"

// The exact choice among the candidates the search kept: their exact values
// and errors, the order of the answers, and which of them help.

namespace veskarn::solver {

struct TExact {
    TCandidate candidate;
    TNetworkRational value;  // milliohms
    TUint320 error;          // |num D - N den| for the target N / D: the error is error / (den D)
    long long sum = 0;
    std::uint64_t multiset = 0;
    std::string formula;  // filled where the error and the sum tie
};

TExact MakeExact(const TCandidate& candidate, const TPartBook& book, const TTarget& target);

// Which of two networks for the same target comes nearer it.
std::strong_ordering CompareErrors(const TExact& a, const TExact& b);

// The best distinct answers, at most `wanted`, best first: the smallest
// error, then the smaller sum of parts, then the formula.
std::vector<TExact> Choose(std::vector<TExact> all, std::size_t wanted, const TPartBook& book);

// The one-part answers: the nearest part below the target and the nearest
// above, or the part that is the target; with `all`, the nearest five.
std::vector<TExact> ChooseSingles(std::vector<TExact> kept, const TPartBook& book,
                                  const TTarget& target, int leftOut, bool all);

TCombineAnswer MakeAnswer(const TExact& exact, const TPartBook& book, const TTarget& target);

}  // namespace veskarn::solver
