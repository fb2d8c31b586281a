// SPDX-License-Identifier: MIT
#include "model/combine/valuetable.h"

#include <algorithm>
#include <cmath>

namespace veskarn::solver {

TTable::TTable(std::vector<TEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        if (a.value != b.value)
            return a.value < b.value;
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    values_.reserve(entries.size());
    parts_.reserve(entries.size());
    for (const TEntry& entry : entries) {
        values_.push_back(entry.value);
        parts_.push_back({entry.first, entry.second});
    }
    if (values_.empty())
        return;
    const int binades = std::ilogb(values_.back()) - std::ilogb(values_.front()) + 1;
    const double perBinade = static_cast<double>(values_.size()) / binades;
    // Small tables take more buckets: the index stays in the caches and
    // a lookup mostly reads one value. A large index would not.
    const double bucketsPerEntry = values_.size() <= SmallTable ? 4 : 1;
    int mantissaBits = 0;
    while (mantissaBits < 24 && std::ldexp(1.0, mantissaBits) <= bucketsPerEntry * perBinade)
        ++mantissaBits;
    shift_ = 52 - mantissaBits;
    firstBucket_ = Bits(values_.front()) >> shift_;
    const std::uint64_t buckets = (Bits(values_.back()) >> shift_) - firstBucket_ + 1;
    starts_.resize(buckets);
    std::size_t position = 0;
    for (std::uint64_t bucket = 0; bucket < buckets; ++bucket) {
        while (position < values_.size()
               && (Bits(values_[position]) >> shift_) < firstBucket_ + bucket)
            ++position;
        starts_[bucket] = static_cast<std::uint32_t>(position);
    }
}

}  // namespace veskarn::solver
