// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/colourcode/colortable.h"

namespace veskarn {

// Where the parts of a network come from: a preferred-number series, or the
// values the user has in stock.
enum class TPartSeries { E3, E6, E12, E24, E48, E96, E192, Stock };

std::string_view PartSeriesName(TPartSeries series);  // "E24", "Stock"
// "E24" or "e24", "stock"; nothing for any other text.
std::optional<TPartSeries> PartSeriesByName(std::string_view name);

// All resistances are whole milliohms.
inline constexpr long long CombineLowestPart = 100;                     // 0.1 ohm
inline constexpr long long CombineHighestPart = 100'000'000'000;        // 100 Mohm
inline constexpr long long CombineDefaultLow = 10'000;                  // 10 ohm
inline constexpr long long CombineDefaultHigh = 1'000'000'000;          // 1 Mohm
inline constexpr long long CombineLowestTarget = 100;                   // 0.1 ohm
inline constexpr long long CombineHighestTarget = 999'000'000'000'000;  // 999G, the bands' top
inline constexpr int CombineMostParts = 4;
inline constexpr int CombineAnswersPerCount = 5;

// The parts a network may use.
struct TCombineParts {
    TPartSeries series = TPartSeries::E24;
    std::vector<long long> stock;  // milliohms, read where series is Stock
    // The stock's tolerance in hundredths of a percent (500 is ±5%); a series
    // carries the tolerance it is made for.
    int stockToleranceHundredths = 500;
    long long lowMilliohms = CombineDefaultLow;  // the parts' range, both ends taken
    long long highMilliohms = CombineDefaultHigh;
};

// Whole milliohms written in ohms with a point, as scripts read them: "5300",
// "0.47".
std::string MilliohmsText(long long milliohms);

// The tolerance a series is made for, in hundredths of a percent; the
// stock's own for Stock.
int PartToleranceHundredths(const TCombineParts& parts);

struct TCombineAnswer {
    int partCount = 0;
    // In the window's number style, the part that sets the value first:
    // "4.7K + 560", "10K ∥ 12K", "(2.2K + 1K) ∥ 6.8K".
    std::string formula;
    std::string value;  // to 4 significant digits in the window's style: "5.26K"
    std::string error;  // "-0.755%" to 3 significant digits, or "exact"
    std::string range;  // every part at its tolerance: "4.997K - 5.523K"
    std::vector<long long> partsMilliohms;  // in the formula's order
    std::vector<std::string> partsOhms;     // the same in ohms: "4700", "0.47"
    std::string exactOhms;                  // lowest terms, always with "/": "5260/1"
    std::string ohms;                       // to 9 significant digits: "5296.55172"
    bool exact = false;                     // the value is the target's
};

// For each number of parts, 1 to 4, the best answers, best first: the
// smallest error, then fewer parts, the smaller sum of parts and the formula
// text. Answers differ in value or in parts. One part gives the nearest value
// below and above the target among its answers, where there is one.
struct TCombineResult {
    std::array<std::vector<TCombineAnswer>, CombineMostParts> byCount;  // [k - 1]: k parts
    std::string error;  // UTF-8, one sentence for the user; empty when answered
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

    // Why the parts cannot be used (a range outside 0.1 ohm to 100 Mohm, no
    // part inside it), or empty.
    const std::string& Error() const;
    // The values the parts may take, ascending, in milliohms.
    std::span<const long long> Parts() const;
    std::size_t PartCount() const;

    // The answers for up to maxParts parts (1..4). leaveOutTarget drops a
    // part of the target's own value. The decimal separator goes into the
    // formula, value and range texts; the ohm and error texts of the
    // command line keep ".".
    TCombineResult Find(long long targetMilliohms, int maxParts, bool leaveOutTarget,
                        std::string_view decimalSeparator = ".") const;

    // Bytes held by the tables built so far.
    std::size_t TableBytes() const;

private:
    struct TData;
    std::unique_ptr<TData> data_;
};

// One search with tables of its own.
TCombineResult FindCombinations(long long targetMilliohms, const TCombineParts& parts,
                                int maxParts = CombineMostParts, bool leaveOutTarget = false,
                                std::string_view decimalSeparator = ".");

// A resistance as typed, read by the value parser: whole milliohms, or the
// reason it is not one. A tolerance or range typed after the value is checked
// by the parser and then not used.
struct TResistanceParse {
    std::optional<long long> milliohms;
    std::string error;  // UTF-8; empty when milliohms holds a value
};
TResistanceParse ParseResistance(std::string_view text, std::string_view localeSeparator);

// What the value bands read, in whole milliohms: 47, Purple, Red is 4,700,000.
long long BandsMilliohms(const TValueBands& bands);

// The same for a target: also refuses 0 and anything below 0.1 ohm.
TResistanceParse ParseCombineTarget(std::string_view text, std::string_view localeSeparator);

// The answers for a typed target, or the reason the text is refused.
TCombineResult FindCombinations(std::string_view targetText, const TCombineParts& parts,
                                int maxParts = CombineMostParts, bool leaveOutTarget = false,
                                std::string_view decimalSeparator = ".");

}  // namespace veskarn
