// SPDX-License-Identifier: MIT
#include "model/combine/valuetable.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace veskarn::solver {

// Needs low above 0 and count above 0 (Generated returns before calling it otherwise), so ilogb
// and the division below stay defined.
void TTable::PlanIndex(double low, double high, std::size_t count)
{
    // The binades spanned, both ends' powers of two included: low 1 and high 1000 give ilogb 0 and
    // 9, so 10.
    const int binades = std::ilogb(high) - std::ilogb(low) + 1;
    const double perBinade = static_cast<double>(count) / binades;
    // Small tables take more buckets: the index stays in the caches and
    // a lookup mostly reads one value. A large index would not.
    const double bucketsPerEntry = count <= SmallTable ? 4 : 1;
    // The fewest top mantissa bits whose buckets per binade exceed the wanted count, at most 24:
    // 1000 values over 10 binades in a small table want 400, so 9 bits (512).
    int mantissaBits = 0;
    while (mantissaBits < 24 && std::ldexp(1.0, mantissaBits) <= bucketsPerEntry * perBinade)
        ++mantissaBits;
    // Keeping the exponent and those mantissa bits, so each bucket spans 1/512 of a binade in that
    // example.
    shift_ = 52 - mantissaBits;
    firstBucket_ = Bits(low) >> shift_;
    // One counter for every bucket from low's to high's; Generated fills these with counts, then
    // turns them into starts.
    starts_.assign((Bits(high) >> shift_) - firstBucket_ + 1, 0);
}

void TTable::SortBuckets()
{
    std::vector<std::pair<double, std::array<std::uint16_t, 2>>> slice;
    for (std::size_t bucket = 0; bucket < starts_.size(); ++bucket) {
        const std::size_t first = starts_[bucket];
        // A bucket ends where the next one starts, the last one at the table's end.
        const std::size_t last = bucket + 1 < starts_.size() ? starts_[bucket + 1] : values_.size();
        // Buckets of zero or one entry are already sorted.
        if (last - first < 2)
            continue;
        slice.clear();
        for (std::size_t i = first; i < last; ++i)
            slice.emplace_back(values_[i], parts_[i]);
        // Stable, so equal values keep the order the generator gave them.
        std::stable_sort(slice.begin(), slice.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = first; i < last; ++i)
            std::tie(values_[i], parts_[i]) = slice[i - first];
    }
}

}  // namespace veskarn::solver
