// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veskarn {

inline constexpr std::size_t StockListMostEntries = 1000;
// What an entry with no tolerance written beside it is taken for: ±5%.
inline constexpr int StockDefaultToleranceHundredths = 500;
// The most parts an entry may count; a network uses 4 at most, so more
// than that counts no differently.
inline constexpr int StockMostCount = 1000;

// One value of a stock list.
struct TStockEntry {
    long long milliohms = 0;  // from 0.1 ohm to 100 Mohm, as the solver takes parts
    int toleranceHundredths = StockDefaultToleranceHundredths;  // 100 is ±1%
    int count = 0;     // the parts on hand, 0 where no count is written: no limit
    std::string text;  // as written: "4k7 1% x2"
    friend bool operator==(const TStockEntry&, const TStockEntry&) = default;
};

// The entries of a stock list in the order given, or the reason the list is
// refused.
struct TStockListParse {
    std::vector<TStockEntry> entries;
    std::vector<long long> milliohms;  // the entries' values, in the same order
    std::string error;  // UTF-8, one sentence naming the first bad entry; empty when read
};

// Reads a list of the values a user has, such as "10, 22, 47, 1k, 2k2 1%,
// 4k7 x2": entries separated by new lines, semicolons, commas or blanks,
// each a value as Paste Value reads a plain one, perhaps with a tolerance
// ("1%") and a count of parts on hand ("x2") after it; "#" starts a comment
// that runs to the end of its line. An entry written twice with the same
// tolerance is one entry whose counts add up.
//
// Where a comma stands between two digits, it may be a decimal comma or a
// separator: with the regional decimal comma (localeSeparator ",") and one
// entry to a line or between semicolons, "4,7k" is 4.7K; a list whose commas
// separate with no blank after them ("10,22,47") is read as separated where
// the regional mark is a point; any other list that reads two ways ("1,5
// 2,2") is refused, naming both readings.
//
// The whole list is refused, naming the entry and the reason, where an entry
// is no value, is 0, lies outside 0.1 Ω to 100M Ω or is finer than a
// milliohm, or carries a tolerance the bands do not offer; and where the
// list is empty or holds more than 1,000 entries. Nothing is left out.
TStockListParse ParseStockList(std::string_view text, std::string_view localeSeparator);

// The values a list read to under the rules lists were kept under before
// tolerances, counts and comments, or nothing where those rules refused it:
// for telling a user whose kept list now reads differently.
std::vector<long long> StockListBefore(std::string_view text, std::string_view localeSeparator);

// For a list kept under those rules: the sentence that says how it reads
// otherwise now (other values, or refused, with the reason), or an empty
// text where it reads to the same values or was refused before too.
std::string StockListChange(std::string_view text, std::string_view localeSeparator);

}  // namespace veskarn
