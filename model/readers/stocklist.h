// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veskarn {

inline constexpr std::size_t StockListMostEntries = 1000;

// The values of a stock list in milliohms, in the order given, or the reason
// the list is refused.
struct TStockListParse {
    std::vector<long long> milliohms;
    std::string error;  // UTF-8, one sentence naming the first bad entry; empty when read
};

// Reads a list of the values a user has, such as "10, 22, 47, 1k, 2k2, 4k7":
// entries separated by commas, blanks or lines, each read by the value
// parser. The whole list is refused if any entry is not a value, carries a
// tolerance or is zero, if it is empty, or if it holds more than 1,000
// entries. localeSeparator as for ParseValue; a comma always separates, and
// a list is refused where a comma alone could be a decimal comma ("4,7k",
// and "4,7" where the comma is the locale's decimal mark).
TStockListParse ParseStockList(std::string_view text, std::string_view localeSeparator);

}  // namespace veskarn
