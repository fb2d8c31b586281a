// SPDX-License-Identifier: MIT
#include "model/combine/combine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

#include "model/combine/choice.h"
#include "model/combine/parts.h"
#include "model/combine/presenter.h"
#include "model/combine/search.h"
#include "model/combine/shapes.h"
#include "model/combine/valuetable.h"
#include "model/readers/messages.h"

// The solver for one set of parts: its tables, and a search for each count
// of parts whose candidates the exact choice then ranks.

namespace veskarn {

using namespace solver;

namespace {

// Builds the user's sentence for a message kind, with up to two values filled in.
std::string Message(TCombineMessageKind kind, std::string first = {}, std::string second = {})
{
    return CombineMessageText(TCombineMessage(kind, std::move(first), std::move(second)));
}

// Whether the pool's key holds every part's index.
static_assert(MostStockValues <= 4096);

// The target in milliohms as a fraction over a power of ten, or the reason
// it cannot be searched for.
std::optional<TTarget> ExactTarget(TCombineTarget target, std::string& error)
{
    // Zero or negative digits leave nothing to search for; the loop below also needs positive
    // digits to end.
    if (target.digits <= 0) {
        error = Message(TCombineMessageKind::TargetZero);
        return std::nullopt;
    }
    // Moves trailing zeros into the exponent to keep the digits small: 4700 with exponent 0
    // becomes 47 with exponent 2.
    while (target.digits % 10 == 0) {
        target.digits /= 10;
        ++target.exponent;
    }
    // Adding three to the exponent turns ohms into milliohms. For 4.7 ohms, digits 47 and exponent
    // −1 give 2, so num is 4700 and den 1. For 1.2345 ohms, exponent −4 gives −1, so the target is
    // 12345/10.
    const int exponent = target.exponent + 3;  // of milliohms
    const auto digits = static_cast<std::uint64_t>(target.digits);
    // far outside the range either way; the powers below stay in 320 bits
    const bool below = exponent < -40;
    const bool above = exponent > 40;
    TTarget exact;
    if (!below && !above) {
        exact.num = TUint320(digits) * TUint320::PowerOfTen(std::max(exponent, 0));
        exact.den = TUint320::PowerOfTen(std::max(-exponent, 0));
    }
    // Where the exponent is out of reach, num and den stay unset; testing below first keeps them
    // from being compared.
    if (below || exact.num < TUint320(CombineLowestTarget) * exact.den) {
        error = Message(TCombineMessageKind::TargetTooSmall, PartName(CombineLowestTarget, "."));
        return std::nullopt;
    }
    if (above || exact.num > TUint320(CombineHighestTarget) * exact.den) {
        error = Message(TCombineMessageKind::TargetTooLarge, PartName(CombineHighestTarget, "."));
        return std::nullopt;
    }
    // Whole means den is 1, so the target is a whole number of milliohms; PartAtTarget relies on
    // this.
    exact.whole = exponent >= 0;
    // both exact in doubles, so one rounding at most
    exact.value = exact.whole ? static_cast<double>(exact.num.Low64())
                              : static_cast<double>(digits) / std::pow(10.0, -exponent);
    return exact;
}

// The answers of one count of parts, best first.
std::vector<TExact> SearchCount(int count, const TTable& singles, const TTable* sums,
                                const TTable* parallels, const TPartBook& book,
                                const TTarget& target, int leftOut, bool all, double cap)
{
    TPool pool(book, target, leftOut, cap);
    TSearch search(singles, sums, parallels, target.value, pool);
    switch (count) {
    case 1:
        search.One();
        break;
    case 2:
        search.Two();
        break;
    case 3:
        search.Three();
        break;
    default:
        search.Four();
        break;
    }
    std::vector<TExact> exact;
    for (const TCandidate& candidate : pool.Kept())
        exact.push_back(MakeExact(candidate, book, target));
    // One-part answers are the target's neighbours, not the five nearest, unless all are asked
    // for.
    if (count == 1)
        return ChooseSingles(std::move(exact), book, target, leftOut, all);
    return Choose(std::move(exact), CombineAnswersPerCount, book);
}

// The part of the target's own value, to be left out, or -1.
int PartAtTarget(std::span<const long long> values, const TTarget& target)
{
    // Only a whole target can equal a part, since part values are integer milliohms; the binary
    // search needs the values sorted.
    if (!target.whole)
        return -1;
    const auto milliohms = static_cast<long long>(target.num.Low64());
    const auto found = std::lower_bound(values.begin(), values.end(), milliohms);
    if (found != values.end() && *found == milliohms)
        return static_cast<int>(found - values.begin());
    return -1;
}

}  // namespace

struct TCombiner::TData {
    std::string error;
    TPartList parts;
    std::vector<std::string> texts;        // the values as the formulas write them, with "."
    std::vector<std::uint16_t> textRanks;  // see TPartBook
    TTable singles;
    // pairsOnce has the pair tables built once, even where several calls to Find reach them
    // together. pairsBuilt is atomic, so TableBytes can read it while a build runs.
    std::once_flag pairsOnce;
    std::atomic<bool> pairsBuilt{false};
    TTable sums;
    TTable parallels;

    TPartBook Book() const
    {
        return {parts.values, parts.tolerances, texts, textRanks, parts.counts};
    }

    void BuildPairs()
    {
        // Builds the tables over every pair of parts: one of their series sums and one of their
        // parallel values, each entry holding the two part indices.
        std::call_once(pairsOnce, [this] {
            const std::vector<long long>& values = parts.values;
            const auto each = [&values](auto visit, auto valueOf) {
                ForEachPair(values, [&](std::size_t i, std::size_t j, double sum, double across) {
                    visit(valueOf(sum, across), static_cast<std::uint16_t>(i),
                          static_cast<std::uint16_t>(j));
                });
            };
            sums = TTable::Generated(
                [&](auto visit) { each(visit, [](double sum, double) { return sum; }); });
            parallels = TTable::Generated(
                [&](auto visit) { each(visit, [](double, double across) { return across; }); });
            // Set last, so a true pairsBuilt means both tables are complete.
            pairsBuilt = true;
        });
    }

    // Each part's name and its place among the names in byte order, for
    // ordering formulas without writing them.
    void RankTexts()
    {
        for (const long long value : parts.values)
            texts.push_back(PartName(value, "."));
        // Sorts indices by name and gives equal names the same dense rank from 0. In byte order,
        // the names 10, 2.2, 10 sort as 10, 10, 2.2 and get ranks 0, 1, 0.
        std::vector<std::uint16_t> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint16_t>(i);
        std::sort(order.begin(), order.end(),
                  [this](std::uint16_t a, std::uint16_t b) { return texts[a] < texts[b]; });
        textRanks.resize(order.size());
        std::uint16_t rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && texts[order[i]] != texts[order[i - 1]])
                ++rank;
            textRanks[order[i]] = rank;
        }
    }
};

TCombiner::TCombiner(const TCombineParts& parts)
    : data_(std::make_unique<TData>())
{
    TData& data = *data_;
    data.parts = ListParts(parts);
    data.error = data.parts.error;
    // A part list with an error leaves every table empty; Find then returns only that error.
    if (!data.error.empty())
        return;
    data.RankTexts();
    // The single-part table lists each part with its own index twice, in the form the pair tables
    // use.
    data.singles = TTable::Generated([&values = data.parts.values](auto visit) {
        for (std::size_t i = 0; i < values.size(); ++i)
            visit(static_cast<double>(values[i]), static_cast<std::uint16_t>(i),
                  static_cast<std::uint16_t>(i));
    });
}

TCombiner::~TCombiner() = default;

const std::string& TCombiner::Error() const
{
    return data_->error;
}

std::span<const long long> TCombiner::Parts() const
{
    return data_->parts.values;
}

std::span<const double> TCombiner::PartValues() const
{
    return data_->singles.Values();
}

std::size_t TCombiner::PartCount() const
{
    return data_->parts.values.size();
}

std::size_t TCombiner::TableBytes() const
{
    std::size_t bytes = data_->singles.Bytes() + data_->parts.values.capacity() * sizeof(long long);
    // The pair tables count only once they are built, and this read does not wait for a build
    // under way.
    if (data_->pairsBuilt)
        bytes += data_->sums.Bytes() + data_->parallels.Bytes();
    return bytes;
}

TCombineResult TCombiner::Find(const TCombineTarget& target, const TCombineOptions& options) const
{
    TCombineResult result;
    TData& data = *data_;
    result.error = data.error;
    if (!result.error.empty())
        return result;
    // The order of the checks decides which error the user sees: the part list's first, then the
    // target's, then the part count's.
    const std::optional<TTarget> exactTarget = ExactTarget(target, result.error);
    if (!exactTarget)
        return result;
    if (options.maxParts < 1 || options.maxParts > CombineMostParts) {
        TCombineMessage message(TCombineMessageKind::PartCount);
        message.count = CombineMostParts;
        result.error = CombineMessageText(message);
        return result;
    }
    // Leaving out applies only where a part has exactly the target's value; otherwise leftOut is
    // -1.
    const int leftOut = options.leaveOutTarget ? PartAtTarget(data.parts.values, *exactTarget) : -1;
    const TPartBook book = data.Book();
    std::optional<TExact> best;  // the nearest answer with fewer parts
    for (int count = 1; count <= options.maxParts; ++count) {
        // Where only nearer answers are wanted, the nearest so far bounds the
        // search, beyond any rounding of the two floating errors.
        double cap = Unbounded;
        // Once the nearest answer so far is exact, no larger count can come nearer, so those
        // counts are listed as none nearer without a search.
        if (!options.all && best) {
            if (best->error.IsZero()) {
                result.noneNearer.push_back(count);
                continue;
            }
            const double error = best->candidate.error;
            // Adds to the floating error a margin of 2^−36 of the target and error together, so a
            // candidate whose floating error rounds slightly above the bound is still kept for the
            // exact comparison.
            cap = error + 0x1p-36 * (exactTarget->value + error);
        }
        // The pair tables are built only when a count of 3 or more is searched.
        if (count >= 3)
            data.BuildPairs();
        std::vector<TExact> chosen = SearchCount(count, data.singles, &data.sums, &data.parallels,
                                                 book, *exactTarget, leftOut, options.all, cap);
        // The cap is floating-point, so the exact comparison decides: only answers strictly nearer
        // than the best with fewer parts stay.
        if (!options.all && best)
            std::erase_if(
                chosen, [&best](const TExact& e) { return !std::is_lt(CompareErrors(e, *best)); });
        // Count 1 has no fewer-part answer to beat, so it is never listed as none nearer.
        if (chosen.empty() && count > 1 && !options.all)
            result.noneNearer.push_back(count);
        for (const TExact& answer : chosen) {
            if (!best || std::is_lt(CompareErrors(answer, *best)))
                best = answer;
            result.byCount[static_cast<std::size_t>(count - 1)].push_back(
                MakeAnswer(answer, book, *exactTarget));
        }
    }
    return result;
}

std::shared_ptr<const TCombiner> SharedCombiner(const TCombineParts& parts)
{
    // Held weakly: a solver lives as long as a dialog or a divider holds it.
    static std::mutex mutex;
    // Each entry pairs a part set with a weak pointer, so the cache keeps no solver alive; expired
    // entries are pruned on each call, under the mutex that guards the list.
    static std::vector<std::pair<TCombineParts, std::weak_ptr<const TCombiner>>> kept;
    const std::scoped_lock lock(mutex);
    std::erase_if(kept, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [keptParts, combiner] : kept)
        if (keptParts == parts)
            if (std::shared_ptr<const TCombiner> shared = combiner.lock())
                return shared;
    // cheap: its tables are built by the first search that needs them
    auto combiner = std::make_shared<const TCombiner>(parts);
    // The lock is held through construction, so two callers asking for the same parts at once get
    // one solver.
    kept.emplace_back(parts, combiner);
    return combiner;
}

TCombineResult FindCombinations(const TCombineTarget& target, const TCombineParts& parts,
                                const TCombineOptions& options)
{
    // Builds a solver for this call alone rather than through SharedCombiner, so its tables are
    // made and dropped each time.
    return TCombiner(parts).Find(target, options);
}

TCombineResult FindCombinations(long long targetMilliohms, const TCombineParts& parts,
                                const TCombineOptions& options)
{
    return TCombiner(parts).Find(targetMilliohms, options);
}

}  // namespace veskarn
