// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/combine/answer.h"

namespace veskarn {

// Where the parts of a network come from: a preferred-number series, or the
// values the user has in stock.
enum class TPartSeries { E3, E6, E12, E24, E48, E96, E192, Stock };

std::string_view PartSeriesName(TPartSeries series);  // "E24", "Stock"
// "E24" or "e24", "stock"; nothing for any other text.
std::optional<TPartSeries> PartSeriesByName(std::string_view name);

// All resistances are whole milliohms.
inline constexpr long long CombineLowestPart = 100;                    // 0.1 ohm, a series' lowest
inline constexpr long long CombineHighestPart = 100'000'000'000;       // 100 Mohm
inline constexpr long long CombineLowestStock = 1;                     // 1 milliohm
inline constexpr long long CombineDefaultLow = 10'000;                 // 10 ohm
inline constexpr long long CombineDefaultHigh = 1'000'000'000;         // 1 Mohm
inline constexpr long long CombineLowestTarget = 10;                   // 0.01 ohm
inline constexpr long long CombineHighestTarget = 10'000'000'000'000;  // 10 Gohm
inline constexpr int CombineTargetDigits = 9;

// The parts a network may use.
struct TCombineParts {
    TPartSeries series = TPartSeries::E24;
    // Read where series is Stock, and used whole: milliohms, and beside each
    // its tolerance (hundredths of a percent) and how many are on hand (0 for
    // no limit). Where the lists beside are shorter, an entry takes
    // stockToleranceHundredths and no limit.
    std::vector<long long> stock;
    std::vector<int> stockTolerances;
    std::vector<int> stockCounts;
    int stockToleranceHundredths = 500;
    // The range of a series' parts, both ends taken; a stock list has none.
    long long lowMilliohms = CombineDefaultLow;
    long long highMilliohms = CombineDefaultHigh;
};

// The same parts: the range counts for a series, the list for stock.
bool operator==(const TCombineParts& a, const TCombineParts& b);

// The tolerance a series is made for, in hundredths of a percent; the
// stock's own for Stock.
int PartToleranceHundredths(const TCombineParts& parts);

// A target, exactly: digits × 10^exponent ohms.
struct TCombineTarget {
    std::int64_t digits = 0;
    int exponent = 0;
};

struct TCombineOptions {
    int maxParts = CombineMostParts;  // 1..4
    bool leaveOutTarget = false;      // drop a part of the target's own value
    // Every count's best answers, as many as there are, even where fewer
    // parts came as near; else only answers that help.
    bool all = false;
};

// The solver for one set of parts. Its tables are built on the first search
// that needs them and kept for the next targets; Find may be called from
// several threads at once.
class TCombiner {
public:
    explicit TCombiner(const TCombineParts& parts);
    ~TCombiner();
    TCombiner(const TCombiner&) = delete;
    TCombiner& operator=(const TCombiner&) = delete;

    // Why the parts cannot be used, if they cannot.
    const std::optional<TRefusal>& Refusal() const;
    // The values the parts may take, ascending, in milliohms.
    std::span<const long long> Parts() const;
    // The same in doubles: the search's table of one part.
    std::span<const double> PartValues() const;
    std::size_t PartCount() const;

    TCombineResult Find(const TCombineTarget& target, const TCombineOptions& options) const;
    TCombineResult Find(long long targetMilliohms, const TCombineOptions& options) const
    {
        return Find(TCombineTarget{targetMilliohms, -3}, options);
    }

    // Bytes held by the tables built so far.
    std::size_t TableBytes() const;

private:
    struct TData;
    std::unique_ptr<TData> data_;
};

// The solver for these parts that the process shares, made on first use;
// any thread may ask. Find Combination and Find Divider over the same parts
// use one, and so one table of single values.
std::shared_ptr<const TCombiner> SharedCombiner(const TCombineParts& parts);

// One search with tables of its own.
TCombineResult FindCombinations(const TCombineTarget& target, const TCombineParts& parts,
                                const TCombineOptions& options = {});
TCombineResult FindCombinations(long long targetMilliohms, const TCombineParts& parts,
                                const TCombineOptions& options = {});

}  // namespace veskarn
