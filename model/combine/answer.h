// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/combine/network.h"

namespace veskarn {

inline constexpr int CombineMostParts = 4;
inline constexpr int CombineAnswersPerCount = 5;

// One network found for a target, as data: the presenter writes its texts.
struct TCombineAnswer {
    TNetwork network;
    TNetworkRational valueMilliohms;  // lowest terms
    TNetworkRational errorRatio;      // |value - target| / target, lowest terms; 0 when exact
    int errorSign = 0;                // -1 below the target, +1 above, 0 exact
    int partCount = 0;
    bool exact = false;  // the value is the target's
};

// The same network of the same parts, in the same order.
inline bool SameAnswer(const TCombineAnswer& a, const TCombineAnswer& b)
{
    return a.network == b.network;
}

// For each number of parts, 1 to 4, the answers, best first: the smallest
// error, then fewer parts, the smaller sum of parts and the formula text.
struct TCombineResult {
    std::array<std::vector<TCombineAnswer>, CombineMostParts> byCount;  // [k - 1]: k parts
    // The counts of parts that came no nearer than fewer parts did, and so
    // list nothing (the full listing not asked for).
    std::vector<int> noneNearer;
    std::string error;  // UTF-8, one sentence for the user; empty when answered
};

}  // namespace veskarn
