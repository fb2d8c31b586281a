// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

// The sorted tables of one- and two-part values the search scans, in
// doubles: they only find candidates, which exact arithmetic then checks.

namespace veskarn::solver {

inline constexpr double Unbounded = std::numeric_limits<double>::infinity();
// Window bounds are widened by this much, relative, against their rounding.
inline constexpr double Widen = 0x1p-40;

struct TEntry {
    double value;
    std::uint16_t first;
    std::uint16_t second;
};

// Entries sorted by value, with an index over the top bits of the doubles:
// positive doubles sort as their bit patterns do, so a bucket of the index
// holds a slice of the table. With a few buckets an entry, a lookup reads
// one or two values; the values lie apart from the parts, which only the
// entries a search keeps are asked for.
class TTable {
public:
    TTable() = default;

    // The table of the entries that generate(visit) gives, by calls
    // visit(value, first, second) of positive values; it is called three
    // times and must give the same entries in the same order each time.
    // Equal values keep that order.
    template <class Generate> static TTable Generated(Generate generate);

    std::size_t Size() const { return values_.size(); }
    double Value(std::size_t i) const { return values_[i]; }
    std::span<const double> Values() const { return values_; }
    TEntry operator[](std::size_t i) const { return {values_[i], parts_[i][0], parts_[i][1]}; }

    // The first position whose value is not below y (NaN counts as below all).
    std::size_t LowerBound(double y) const
    {
        if (values_.empty() || !(y > values_.front()))
            return 0;
        if (y > values_.back())
            return values_.size();
        std::size_t position = starts_[(Bits(y) >> shift_) - firstBucket_];
        while (values_[position] < y)
            ++position;
        return position;
    }

    std::size_t CountIn(double low, double high) const
    {
        return LowerBound(high) - std::min(LowerBound(low), LowerBound(high));
    }

    std::size_t Bytes() const
    {
        return values_.capacity() * sizeof(double)
            + parts_.capacity() * sizeof(std::array<std::uint16_t, 2>)
            + starts_.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::size_t SmallTable = std::size_t{1} << 16;

    static std::uint64_t Bits(double y) { return std::bit_cast<std::uint64_t>(y); }
    std::size_t Bucket(double y) const
    {
        return static_cast<std::size_t>((Bits(y) >> shift_) - firstBucket_);
    }
    // Chooses the index's buckets for count values from low to high.
    void PlanIndex(double low, double high, std::size_t count);
    // Sorts each bucket's slice, which holds its entries in their given order.
    void SortBuckets();

    std::vector<double> values_;
    std::vector<std::array<std::uint16_t, 2>> parts_;
    std::vector<std::uint32_t> starts_;
    std::uint64_t firstBucket_ = 0;
    int shift_ = 52;
};

// A counting sort into the index's buckets, then a sort of each bucket,
// which holds a few entries: no pass over the whole table but the three.
template <class Generate> TTable TTable::Generated(Generate generate)
{
    TTable table;
    std::size_t count = 0;
    double low = Unbounded;
    double high = 0;
    generate([&](double value, std::uint16_t, std::uint16_t) {
        ++count;
        low = std::min(low, value);
        high = std::max(high, value);
    });
    if (count == 0)
        return table;
    table.PlanIndex(low, high, count);
    std::vector<std::uint32_t>& starts = table.starts_;
    generate([&](double value, std::uint16_t, std::uint16_t) { ++starts[table.Bucket(value)]; });
    std::uint32_t position = 0;
    for (std::uint32_t& start : starts)
        position += std::exchange(start, position);
    std::vector<std::uint32_t> next(starts);
    table.values_.resize(count);
    table.parts_.resize(count);
    generate([&](double value, std::uint16_t first, std::uint16_t second) {
        const std::uint32_t at = next[table.Bucket(value)]++;
        table.values_[at] = value;
        table.parts_[at] = {first, second};
    });
    table.SortBuckets();
    return table;
}

inline double Parallel(double x, double y)
{
    return x * y / (x + y);
}

// The two-part networks of ascending part values: each pair i <= j once,
// with its value in series and in parallel. Both solvers' pair tables are
// made from this list. Find Combination keeps all of it, in one table for
// each way; Find Divider keeps one table of both ways, cut at the highest
// total, and leaves out a part paired with itself where only one is on
// hand, which its walk could not tell apart from two.
template <typename Values, typename Visit> void ForEachPair(const Values& values, Visit visit)
{
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j) {
            const auto a = static_cast<double>(values[i]);
            const auto b = static_cast<double>(values[j]);
            visit(i, j, a + b, Parallel(a, b));
        }
}

// The y for which x in parallel with y is total.
inline double ParallelComplement(double total, double x)
{
    if (!(total > 0))
        return 0;
    if (x <= total)
        return Unbounded;
    return total * x / (x - total);
}

}  // namespace veskarn::solver
