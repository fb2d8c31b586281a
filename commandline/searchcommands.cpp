// SPDX-License-Identifier: MIT
#include "commandline/searchcommands.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "commandline/combineprint.h"
#include "commandline/commandline.h"
#include "commandline/dividerprint.h"
#include "commandline/stockfile.h"
#include "commandline/terminal.h"
#include "frontshared/decimalseparator.h"
#include "model/combine/combine.h"
#include "model/combine/divider.h"
#include "model/combine/guardedsearch.h"
#include "model/combine/presenter.h"
#include "model/readers/dividerinput.h"
#include "model/readers/resistanceread.h"

namespace veskarn {

namespace {

// One target's answers appended to the output, or the reason the target is
// refused (and nothing appended).
using TAnswerTarget = std::function<std::string(std::string_view input, std::string& out)>;

// Answers each target in turn, writing each target's lines as soon as they
// are had.
int AnswerEachTarget(const TArguments& arguments, const TAnswerTarget& answer)
{
    // Set by any refusal so the run ends with ExitRefused; a refusal never stops the loop, so
    // later targets are still answered.
    bool refused = false;
    std::string out;
    for (const std::string_view input : arguments.texts) {
        // Cleared at each turn so a refused target's partial lines are never written with the next
        // target's.
        out.clear();
        if (const std::string reason = answer(input, out); !reason.empty()) {
            refused = true;
            ReportRefusal(arguments.json, input, reason);
            continue;
        }
        // Each answer goes to stdout whole before the next target is read, so a later refusal on
        // stderr follows it.
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    // A failed write outweighs refusals: it gives EXIT_FAILURE even where some target was refused.
    if (!OutputWritten())
        return EXIT_FAILURE;
    return refused ? ExitRefused : EXIT_SUCCESS;
}

}  // namespace

// Builds the parts once (a series, or a stock list with each entry's tolerance and count,
// optionally cut to a range), checks them in one TCombiner, then answers every target against that
// same combiner.
int FindCombinations(const TArguments& arguments)
{
    // Read once from the locale; the same separator parses the stock file, the range and every
    // target, and is written in the lines for people.
    const std::string separator = DecimalSeparator();
    TCombineParts parts;
    // Without a series argument the parts are E24; a stock file overrides this with Stock below.
    parts.series = arguments.series.value_or(TPartSeries::E24);
    if (arguments.stockFile) {
        TStockRead stock = ReadStock(*arguments.stockFile, separator);
        // ReadStock has already written its own error; its status (ExitRefused or EXIT_FAILURE) is
        // passed on unchanged.
        if (!stock.list)
            return stock.status;
        TStockListParse& list = *stock.list;
        parts.series = TPartSeries::Stock;
        // The values are moved out of the list; tolerances and counts are then pushed in the order
        // of list.entries.
        parts.stock = std::move(list.milliohms);
        // each entry keeps its own tolerance and how many are on hand
        for (const TStockEntry& entry : list.entries) {
            parts.stockTolerances.push_back(entry.toleranceHundredths);
            parts.stockCounts.push_back(entry.count);
        }
    }
    if (arguments.range) {
        // When the error is empty both bounds are dereferenced, so the parser must set both on
        // success.
        const TPartRangeParse range = ParsePartRange(*arguments.range, separator);
        if (!range.error.empty()) {
            WriteError(range.error);
            return ExitRefused;
        }
        parts.lowMilliohms = *range.lowMilliohms;
        parts.highMilliohms = *range.highMilliohms;
    }
    // Built once for all targets; a fault in the parts refuses the whole command before any target
    // is read.
    const TCombiner combiner(parts);
    if (!combiner.Error().empty()) {
        WriteError(combiner.Error());
        return ExitRefused;
    }
    const TCombineOptions options{arguments.maxParts, arguments.excludeTarget, arguments.all};
    const std::string_view partsName = PartSeriesName(parts.series);
    // Each target is read, searched and formatted here; a non-empty return makes AnswerEachTarget
    // report the refusal and drop whatever was appended to out.
    return AnswerEachTarget(arguments, [&](std::string_view input, std::string& out) {
        const TResistanceRead target = ReadTarget(input, separator);
        if (!target.value)
            return target.error;
        // An error from the guarded search refuses only this target; the others still run.
        const TCombineResult result = GuardedSearch([&] {
            return combiner.Find(TCombineTarget{target.value->digits, target.value->exponent},
                                 options);
        });
        if (!result.error.empty())
            return result.error;
        // JSON gets the target as ohms text; the lines for people name the stock list "stock" in
        // lower case and use the locale's separator.
        if (arguments.json)
            AppendJsonCombinations(out, input, ResistanceOhmsText(*target.value), result);
        else
            AppendHumanCombinations(out, input, partsName == "Stock" ? "stock" : partsName, result,
                                    separator);
        return std::string();
    });
}

// Same shape as FindCombinations, for dividers: parts, an optional total range, one TDivider
// checked once, then each target read in the mode the voltage options choose.
int FindDividers(const TArguments& arguments)
{
    const std::string separator = DecimalSeparator();
    TDividerParts parts;
    parts.series = arguments.series.value_or(TPartSeries::E24);
    parts.legParts = arguments.legParts;
    if (arguments.stockFile) {
        const TStockRead stock = ReadStock(*arguments.stockFile, separator);
        if (!stock.list)
            return stock.status;
        const TStockListParse& list = *stock.list;
        parts.series = TPartSeries::Stock;
        // each entry with its own tolerance and the count on hand
        for (const TStockEntry& entry : list.entries)
            parts.stock.push_back({entry.milliohms, entry.toleranceHundredths, entry.count});
    }
    if (arguments.total) {
        // Here the refusal quotes the total text itself, where a bad range in FindCombinations is
        // written bare.
        const TTotalRangeParse range = ReadTotalRange(*arguments.total, separator);
        if (!range.error.empty()) {
            WriteRefusal(*arguments.total, range.error);
            return ExitRefused;
        }
        // Without a total argument both bounds keep TDividerParts' defaults, and those defaults
        // still feed rangeText below.
        parts.totalLow = range.lowMilliohms;
        parts.totalHigh = range.highMilliohms;
    }
    const TDivider divider(parts);
    if (!divider.Error().empty()) {
        WriteError(divider.Error());
        return ExitRefused;
    }
    // A Vin voltage wins over a Vref voltage; with neither the mode stays Ratio and voltage stays
    // empty.
    TDividerMode mode = TDividerMode::Ratio;
    std::string_view voltage;
    if (arguments.vin) {
        mode = TDividerMode::VinVout;
        voltage = *arguments.vin;
    } else if (arguments.vref) {
        mode = TDividerMode::Regulator;
        voltage = *arguments.vref;
    }
    // JSON keeps "." in every text; the lines for people take the locale's
    const std::string_view answerSeparator = arguments.json ? std::string_view(".") : separator;
    const std::string_view partsName =
        parts.series == TPartSeries::Stock ? "stock" : PartSeriesName(parts.series);
    // Built once, e.g. "low - high", with each bound written in the answer's separator.
    const std::string rangeText = PartValueText(parts.totalLow, answerSeparator) + " - "
        + PartValueText(parts.totalHigh, answerSeparator);
    return AnswerEachTarget(arguments, [&](std::string_view input, std::string& out) {
        // Parsing always takes the locale's separator, even when the answer is JSON and written
        // with ".".
        const TDividerTargetParse target = ReadDividerTarget(mode, input, voltage, separator);
        if (!target.target)
            return target.error;
        const TDividerResult result =
            GuardedSearch([&] { return divider.Find(*target.target, arguments.all); });
        if (!result.error.empty())
            return result.error;
        if (arguments.json)
            AppendJsonDivider(out, input, *target.target, result);
        else
            AppendHumanDivider(out, input, *target.target, partsName, rangeText, result,
                               answerSeparator);
        return std::string();
    });
}

}  // namespace veskarn
