// SPDX-License-Identifier: MIT
// Reads any bytes as a pasted stock list, under the regional separators the
// first byte picks. An accepted list holds 1 to 1,000 entries the solver can
// use, each with a tolerance the bands offer and a count, and written back
// one to a line as the window writes values it reads again to the same
// entries; a refused one says why and holds nothing. Small accepted lists
// also go through the search, which must answer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/colourcode/bandkinds.h"
#include "model/combine/combine.h"
#include "model/numbers/resistance.h"
#include "model/readers/stocklist.h"
#include "model/readers/valueentry.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& error)
{
    std::fprintf(stderr, "property failed: %s (error \"%s\")\n", what, error.c_str());
    std::abort();
}

bool Offered(int hundredths)
{
    return std::any_of(veskarn::ToleranceKinds.begin(), veskarn::ToleranceKinds.end(),
                       [hundredths](const veskarn::TToleranceKind& kind) {
                           return kind.hundredths == hundredths;
                       });
}

// 50 hundredths: "0.5%"
std::string PercentText(int hundredths)
{
    std::string text = std::to_string(hundredths / 100);
    if (const int rest = hundredths % 100; rest != 0)
        text += (rest % 10 == 0 ? "." + std::to_string(rest / 10)
                                : (rest < 10 ? ".0" : ".") + std::to_string(rest));
    return text + "%";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace veskarn;
    const fuzzcheck::TInput input = fuzzcheck::Split(data, size);
    const TStockListParse parse = ParseStockList(input.text, input.separator);
    fuzzcheck::CheckQuoted(parse.error, "a stock list's refusal");
    if (!parse.error.empty()) {
        if (!parse.entries.empty() || !parse.milliohms.empty() || parse.error.size() > 1000)
            Fail("a refusal holding entries, or a long one", parse.error);
        return 0;
    }
    if (parse.entries.empty() || parse.entries.size() > StockListMostEntries
        || parse.milliohms.size() != parse.entries.size())
        Fail("an accepted list of no entries or too many", parse.error);
    std::string written;
    for (std::size_t i = 0; i < parse.entries.size(); ++i) {
        const TStockEntry& entry = parse.entries[i];
        if (entry.milliohms < CombineLowestPart || entry.milliohms > CombineHighestPart
            || entry.milliohms != parse.milliohms[i] || !Offered(entry.toleranceHundredths)
            || entry.count < 0 || entry.count > StockMostCount || entry.text.empty())
            Fail("an entry the solver cannot use", entry.text);
        written += ResistanceName(ResistanceOfMilliohms(entry.milliohms), ".") + " "
            + PercentText(entry.toleranceHundredths);
        if (entry.count != 0)
            written += " x" + std::to_string(entry.count);
        written += "\n";
    }
    const TStockListParse again = ParseStockList(written, ".");
    const bool same =
        std::equal(parse.entries.begin(), parse.entries.end(), again.entries.begin(),
                   again.entries.end(), [](const TStockEntry& a, const TStockEntry& b) {
                       return a.milliohms == b.milliohms
                           && a.toleranceHundredths == b.toleranceHundredths && a.count == b.count;
                   });
    if (!same)
        Fail("the entries written back read otherwise", again.error);

    if (parse.milliohms.size() <= 8) {
        TCombineParts parts;
        parts.series = TPartSeries::Stock;
        parts.stock = parse.milliohms;
        parts.lowMilliohms = CombineLowestPart;
        parts.highMilliohms = CombineHighestPart;
        const TCombiner combiner(parts);
        // The solver names its parts by their bands so far, and refuses a
        // value they cannot show (12.345K); any other refusal is a fault.
        const bool bandsHoldAll =
            std::all_of(parse.milliohms.begin(), parse.milliohms.end(),
                        [](long long value) { return !ValueText(value, -3, ".").empty(); });
        if (!combiner.Error().empty() && !bandsHoldAll)
            return 0;
        if (!combiner.Error().empty())
            Fail("a list the solver refuses", combiner.Error());
        const TCombineResult result = combiner.Find(
            combiner.Parts().front(),
            veskarn::TCombineOptions{.maxParts = 4, .leaveOutTarget = false, .all = true});
        if (!result.error.empty() || result.byCount[3].empty() || !result.byCount[0].front().exact)
            Fail("no answer from the parts", result.error);
    }
    return 0;
}
