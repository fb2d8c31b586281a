// SPDX-License-Identifier: MIT
#include "model/combine/parts.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <string_view>

#include "model/combine/presenter.h"
#include "model/readers/messages.h"
#include "model/series/eseries.h"

namespace veskarn {

namespace {

// Ties a series to the name used when parsing and printing it and to the tolerance its parts are
// given; Stock's 0 is never read, because stock parts take their tolerances from the list.
struct TSeriesInfo {
    TPartSeries series;
    std::string_view name;
    int toleranceHundredths;
};

// E3 parts are bought as the widest tolerance the bands carry, like E6.
constexpr std::array<TSeriesInfo, 8> SeriesInfos{{
    {TPartSeries::E3, "E3", 2000},
    {TPartSeries::E6, "E6", 2000},
    {TPartSeries::E12, "E12", 1000},
    {TPartSeries::E24, "E24", 500},
    {TPartSeries::E48, "E48", 200},
    {TPartSeries::E96, "E96", 100},
    {TPartSeries::E192, "E192", 50},
    {TPartSeries::Stock, "Stock", 0},
}};

// Indexes by the enum's underlying value, so SeriesInfos must list the series in exactly the
// enum's order; a new series needs its entry at its enum position.
const TSeriesInfo& InfoOf(TPartSeries series)
{
    return SeriesInfos[static_cast<std::size_t>(series)];
}

// The mantissas of one decade; the other series take theirs from SeriesValues, with two or three
// digits each, which SeriesParts scales to match.
constexpr std::array<int, 3> E3Values{10, 22, 47};

// Stock has no decade and gets an empty span; only series values are generated from it.
std::span<const int> DecadeValues(TPartSeries series)
{
    switch (series) {
    case TPartSeries::E3:
        return E3Values;
    case TPartSeries::E6:
        return SeriesValues(TESeries::E6);
    case TPartSeries::E12:
        return SeriesValues(TESeries::E12);
    case TPartSeries::E24:
        return SeriesValues(TESeries::E24);
    case TPartSeries::E48:
        return SeriesValues(TESeries::E48);
    case TPartSeries::E96:
        return SeriesValues(TESeries::E96);
    case TPartSeries::E192:
        return SeriesValues(TESeries::E192);
    case TPartSeries::Stock:
        break;
    }
    return {};
}

// Builds a message with up to two arguments.
TCombineMessage Message(TCombineMessageKind kind, std::string first = {}, std::string second = {})
{
    return TCombineMessage(kind, std::move(first), std::move(second));
}

// Folds ASCII capitals only, so name matching does not depend on the C locale as std::tolower
// does.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view PartSeriesName(TPartSeries series)
{
    return InfoOf(series).name;
}

// Matches whole names regardless of case: "e24" and "STOCK" are found, but "E2" is not, because
// the sizes must agree first.
std::optional<TPartSeries> PartSeriesByName(std::string_view name)
{
    for (const TSeriesInfo& info : SeriesInfos) {
        if (info.name.size() == name.size()
            && std::equal(name.begin(), name.end(), info.name.begin(),
                          [](char a, char b) { return Lower(a) == Lower(b); }))
            return info.series;
    }
    return std::nullopt;
}

// A series has the fixed tolerance from its table; a stock list has its list-wide default, which
// each stock entry may override.
int PartToleranceHundredths(const TCombineParts& parts)
{
    return parts.series == TPartSeries::Stock ? parts.stockToleranceHundredths
                                              : InfoOf(parts.series).toleranceHundredths;
}

// Compares only the fields that shape the part list: a series' stock fields and a stock list's
// range are ignored, so two sets that differ only there compare equal.
bool operator==(const TCombineParts& a, const TCombineParts& b)
{
    if (a.series != b.series)
        return false;
    if (a.series != TPartSeries::Stock)
        return a.lowMilliohms == b.lowMilliohms && a.highMilliohms == b.highMilliohms;
    return a.stockToleranceHundredths == b.stockToleranceHundredths && a.stock == b.stock
        && a.stockTolerances == b.stockTolerances && a.stockCounts == b.stockCounts;
}

namespace solver {

namespace {

TPartList SeriesParts(const TCombineParts& parts)
{
    TPartList list;
    const long long low = parts.lowMilliohms;
    const long long high = parts.highMilliohms;
    if (low < CombineLowestPart || high > CombineHighestPart) {
        list.refusal = Message(TCombineMessageKind::PartsOutsideRange,
                               PartName(CombineLowestPart, "."), PartName(CombineHighestPart, "."));
        return list;
    }
    if (low > high) {
        list.refusal = Message(TCombineMessageKind::RangeReversed);
        return list;
    }
    const std::span<const int> decade = DecadeValues(parts.series);
    // Brings both kinds of table to the same start: E24's 47 with scale 10 gives 470, 4700, 47000
    // milliohms in turn, and E96's 475 with scale 1 gives 475, 4750, and so on.
    const long long scale = decade.front() >= 100 ? 1 : 10;  // 100 or 10 milliohm
    for (long long power = 1; power <= CombineHighestPart; power *= 10)
        for (const int digits : decade)
            if (const long long value = digits * scale * power; value >= low && value <= high)
                list.values.push_back(value);
    // Sorting and removing repeats keep the sorted, distinct order that TPartList promises.
    std::sort(list.values.begin(), list.values.end());
    list.values.erase(std::unique(list.values.begin(), list.values.end()), list.values.end());
    // A narrow range can fall between two series values, for example a low and a high that both
    // lie between 4.7K and 5.1K in E24.
    if (list.values.empty()) {
        TCombineMessage message(TCombineMessageKind::NoPartInRange, PartName(low, "."),
                                PartName(high, "."));
        message.subject = PartSeriesName(parts.series);
        list.refusal = message;
    }
    // Every value takes the series tolerance; counts stays empty, so series values are never
    // limited.
    list.tolerances.assign(list.values.size(), InfoOf(parts.series).toleranceHundredths);
    return list;
}

// The reason a stock value cannot be used, if any.
std::optional<TCombineMessage> StockRefusal(long long value, int tolerance)
{
    // The first check that fails is reported; a tolerance must lie in 0 to 2000 hundredths, that
    // is 0 to 20 %.
    const std::string name = PartName(value, ".");
    if (value < CombineLowestStock)
        return Message(TCombineMessageKind::StockBelowLowest, name,
                       PartName(CombineLowestStock, "."));
    if (value > CombineHighestPart)
        return Message(TCombineMessageKind::StockAboveHighest, name,
                       PartName(CombineHighestPart, "."));
    if (tolerance < 0 || tolerance > 2000)
        return Message(TCombineMessageKind::StockTolerance, name);
    return {};
}

TPartList StockParts(const TCombineParts& parts)
{
    TPartList list;
    if (parts.stock.size() > MostStockValues) {
        list.refusal = Message(TCombineMessageKind::StockTooLong, "1,000");
        return list;
    }
    // Sorts indices rather than values so that each value still finds its own tolerance and count;
    // the sort is stable, so equal values are met in the order they were entered.
    std::vector<std::size_t> order(parts.stock.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return parts.stock[a] < parts.stock[b]; });
    for (const std::size_t i : order) {
        const long long value = parts.stock[i];
        // A short tolerance list falls back to the default; a short or negative count means no
        // limit.
        const int tolerance = i < parts.stockTolerances.size() ? parts.stockTolerances[i]
                                                               : parts.stockToleranceHundredths;
        const int count = i < parts.stockCounts.size() ? std::max(parts.stockCounts[i], 0) : 0;
        // The first bad entry in ascending value order refuses the whole list.
        if (std::optional<TCombineMessage> refusal = StockRefusal(value, tolerance)) {
            list.refusal = std::move(*refusal);
            return list;
        }
        // Each entry goes into the grade book, so repeats of a value at different tolerances are
        // all recorded.
        list.grades.Add(value, tolerance, count);
        if (!list.values.empty() && list.values.back() == value) {
            // the same value twice: the counts added, and the tolerances kept
            // apart in the grades, the tightest first
            list.tolerances.back() = std::min(list.tolerances.back(), tolerance);
            int& held = list.counts.back();
            held = held == 0 || count == 0 ? 0 : held + count;
            continue;
        }
        list.values.push_back(value);
        list.tolerances.push_back(tolerance);
        list.counts.push_back(count);
    }
    // Settle must come after the last Add: it drops values held at a single tolerance and sorts
    // the rest tightest first, which Tightest and Assign rely on.
    list.grades.Settle();
    if (list.values.empty())
        list.refusal = Message(TCombineMessageKind::StockEmpty);
    // An empty counts then means that no value is limited, the same as for a series.
    if (std::all_of(list.counts.begin(), list.counts.end(), [](int c) { return c == 0; }))
        list.counts.clear();
    return list;
}

}  // namespace

TPartList ListParts(const TCombineParts& parts)
{
    return parts.series == TPartSeries::Stock ? StockParts(parts) : SeriesParts(parts);
}

}  // namespace solver

}  // namespace veskarn
