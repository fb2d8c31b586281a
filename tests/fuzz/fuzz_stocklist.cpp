// SPDX-License-Identifier: MIT
// Reads any bytes as a pasted stock list. An accepted list holds 1 to 1,000
// values the bands can hold, and written back as the window writes them it
// reads again to the same values; a refused one says why and holds nothing.
// Small accepted lists also go through the search, which must answer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/combine/combine.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const veskarn::TStockListParse parse = veskarn::ParseStockList(text, ",");
    if (!parse.error.empty()) {
        if (!parse.milliohms.empty())
            std::abort();
        return 0;
    }
    if (parse.milliohms.empty() || parse.milliohms.size() > veskarn::StockListMostEntries)
        std::abort();
    std::string written;
    for (const long long value : parse.milliohms) {
        const std::string part = veskarn::ValueText(value, -3, ".");
        if (value <= 0 || part.empty())
            std::abort();
        written += part + "\n";
    }
    const veskarn::TStockListParse again = veskarn::ParseStockList(written, ".");
    if (again.milliohms != parse.milliohms)
        std::abort();

    if (parse.milliohms.size() <= 8) {
        veskarn::TCombineParts parts;
        parts.series = veskarn::TPartSeries::Stock;
        parts.stock = parse.milliohms;
        parts.lowMilliohms = veskarn::CombineLowestPart;
        parts.highMilliohms = veskarn::CombineHighestPart;
        const veskarn::TCombiner combiner(parts);
        if (!combiner.Error().empty())
            return 0;  // every value above 100M
        const veskarn::TCombineResult result = combiner.Find(combiner.Parts().front(), 4, false);
        if (!result.error.empty() || result.byCount[3].empty() || !result.byCount[0].front().exact)
            std::abort();
    }
    return 0;
}
