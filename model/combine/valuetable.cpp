// SPDX-License-Identifier: MIT
#include "model/combine/valuetable.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace veskarn::solver {

void TTable::PlanIndex(double low, double high, std::size_t count)
{
    const int binades = std::ilogb(high) - std::ilogb(low) + 1;
    const double perBinade = static_cast<double>(count) / binades;
    // Small tables take more buckets: the index stays in the caches and
    // a lookup mostly reads one value. A large index would not, and costs
    // more to build than a lookup saves: one bucket for four entries.
    const double bucketsPerEntry = count <= SmallTable ? 4 : 0.25;
    int mantissaBits = 0;
    while (mantissaBits < 24 && std::ldexp(1.0, mantissaBits) <= bucketsPerEntry * perBinade)
        ++mantissaBits;
    shift_ = 52 - mantissaBits;
    firstBucket_ = Bits(low) >> shift_;
    starts_.assign((Bits(high) >> shift_) - firstBucket_ + 1, 0);
}

void TTable::SortBuckets()
{
    // By value, then by parts: one order however the entries came.
    const auto before = [](double valueA, const TParts2& partsA, double valueB,
                           const TParts2& partsB) {
        return valueA != valueB ? valueA < valueB : partsA < partsB;
    };
    std::vector<std::pair<double, TParts2>> slice;
    for (std::size_t bucket = 0; bucket < starts_.size(); ++bucket) {
        const std::size_t first = starts_[bucket];
        const std::size_t last = bucket + 1 < starts_.size() ? starts_[bucket + 1] : size_;
        if (last - first <= 32) {
            // insertion sort: a bucket mostly holds a few entries
            for (std::size_t i = first + 1; i < last; ++i) {
                const double value = values_[i];
                const TParts2 parts = parts_[i];
                std::size_t k = i;
                for (; k > first && before(value, parts, values_[k - 1], parts_[k - 1]); --k) {
                    values_[k] = values_[k - 1];
                    parts_[k] = parts_[k - 1];
                }
                values_[k] = value;
                parts_[k] = parts;
            }
            continue;
        }
        slice.clear();
        for (std::size_t i = first; i < last; ++i)
            slice.emplace_back(values_[i], parts_[i]);
        std::sort(slice.begin(), slice.end());
        for (std::size_t i = first; i < last; ++i)
            std::tie(values_[i], parts_[i]) = slice[i - first];
    }
}

}  // namespace veskarn::solver
