// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/combine/answer.h"
#include "model/combine/shapes.h"
#include "model/combine/valuetable.h"

// The candidate search: scans of the sorted tables, in doubles, that keep
// every network that could be among the best five of its count of parts.
// How it stays exact is told in search.cpp.

namespace veskarn::solver {

// A target in milliohms, exactly: num / den, den a power of ten.
struct TTarget {
    TUint320 num;
    TUint320 den{1};
    double value = 0;    // the nearest double, for the search
    bool whole = false;  // den is 1: value is exact
};

struct TCandidate {
    double error;  // floating, for the search only
    long long sum;
    TShape shape;
    bool exact;  // proven to hit the target
    TParts parts;
};

class TPool {
public:
    // Networks whose floating error is above cap are not wanted: nearer ones
    // with fewer parts are known.
    TPool(const TPartBook& book, const TTarget& target, int leftOut, double cap = Unbounded)
        : book_(book)
        , target_(target.value)
        , exactTarget_(target)
        , exactZone_(0x1p-40 * target.value)
        , leftOut_(leftOut)
        , cap_(cap)
        , limit_(cap)
        , reach_(Beyond(cap))
    { }

    // How far from the target a network's floating value may lie and still
    // matter.
    double Reach() const { return reach_; }

    void Offer(double value, TShape shape, TParts parts)
    {
        const double error = std::abs(value - target_);
        if (error > limit_)
            return;
        const int count = InfoOf(shape).parts;
        long long sum = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint16_t part = parts[static_cast<std::size_t>(i)];
            if (part == leftOut_ || !OnHand(parts, count, i))
                return;
            sum += book_.values[part];
        }
        // A sum of whole milliohms is exact in a double, so parts in series
        // alone have their error exactly against a target of whole milliohms,
        // and need no exact check. Once the five best have their errors
        // exactly, a network known to be no nearer than the fifth, with no
        // smaller sum of parts and no earlier formula, cannot take a place:
        // the many networks of one value that an evenly spaced stock gives
        // are dropped here, as they are found.
        const bool seriesExact = IsSeriesOnly(shape) && exactTarget_.whole;
        bool exact = false;
        if (error <= exactZone_) {
            if (settled_ && best_.back().error == 0 && sum > best_.back().sum)
                return;
            exact = seriesExact ? error == 0 : HitsTarget(shape, parts);
        }
        const bool known = exact || seriesExact;
        const double knownError = exact ? 0.0 : error;
        std::string formula;
        if (settled_) {
            TBest& last = best_.back();
            if (!known ? last.error == 0
                       : knownError > last.error
                        || (knownError == last.error
                            && (sum > last.sum
                                || (sum == last.sum
                                    && !FormulaBefore(book_, shape, parts, formula, last.shape,
                                                      last.parts, last.formula)))))
                return;
        }
        Canonicalise(shape, parts);
        if (!seen_.insert(NetworkKey(shape, parts)).second)
            return;
        if (kept_.size() >= compactAt_)
            Compact();
        kept_.push_back({error, sum, shape, exact, parts});
        Rank({knownError, value, sum, known, MultisetKey(parts, count), shape, parts,
              std::move(formula)});
    }

    std::vector<TCandidate> Kept()
    {
        Compact();
        return std::move(kept_);
    }

private:
    struct TBest {
        double error;  // exactly, where known
        double value;
        long long sum;
        bool known;  // the error is exact
        std::uint64_t multiset;
        TShape shape;
        TParts parts;
        std::string formula;  // where needed
    };

    bool HitsTarget(TShape shape, const TParts& parts) const
    {
        const TNetworkRational value = ShapeValue(shape, book_.Ohms(shape, parts));
        return value.num * exactTarget_.den == exactTarget_.num * value.den;
    }

    // Whether the stock holds part i of the network as often as the network
    // uses it; checked where the part is first used.
    bool OnHand(const TParts& parts, int count, int i) const
    {
        if (book_.counts.empty())
            return true;
        const std::uint16_t part = parts[static_cast<std::size_t>(i)];
        const int onHand = book_.counts[part];
        if (onHand == 0)
            return true;
        int used = 0;
        for (int k = 0; k < count; ++k) {
            if (parts[static_cast<std::size_t>(k)] != part)
                continue;
            if (k < i)
                return true;
            ++used;
        }
        return used <= onHand;
    }

    // Whether a goes before b: by floating error, then sum; where both
    // errors are known exactly, by error, sum and then formula, exactly.
    bool Before(TBest& a, TBest& b) const
    {
        if (a.error != b.error)
            return a.error < b.error;
        if (a.sum != b.sum)
            return a.sum < b.sum;
        return a.known && b.known
            && FormulaBefore(book_, a.shape, a.parts, a.formula, b.shape, b.parts, b.formula);
    }

    // Keeps the five best distinct candidates. Two with the same parts whose
    // values lie closer than any rounding could explain count as one: that
    // can only raise the limit, never lower it wrongly.
    void Rank(TBest candidate)
    {
        const double sameGap = 0x1p-40 * (target_ + candidate.value);
        for (int i = 0; i < bestCount_; ++i) {
            const TBest& best = best_[static_cast<std::size_t>(i)];
            if (best.multiset == candidate.multiset
                && std::abs(best.value - candidate.value) <= sameGap)
                return;
        }
        if (bestCount_ == CombineAnswersPerCount && !Before(candidate, best_.back()))
            return;
        int at = std::min(bestCount_, CombineAnswersPerCount - 1);
        while (at > 0 && Before(candidate, best_[static_cast<std::size_t>(at - 1)])) {
            best_[static_cast<std::size_t>(at)] =
                std::move(best_[static_cast<std::size_t>(at - 1)]);
            --at;
        }
        best_[static_cast<std::size_t>(at)] = std::move(candidate);
        bestCount_ = std::min(bestCount_ + 1, CombineAnswersPerCount);
        if (bestCount_ == CombineAnswersPerCount) {
            const double fifth = best_.back().error;
            limit_ = std::min(cap_, fifth + 0x1p-36 * (target_ + fifth));
            reach_ = Beyond(limit_);
            settled_ =
                std::all_of(best_.begin(), best_.end(), [](const TBest& b) { return b.known; });
        }
    }

    // The reach for a limit: past it by more than a table value's rounding
    // can move a network's value.
    double Beyond(double limit) const { return limit + 0x1p-36 * (target_ + limit); }

    void Compact()
    {
        std::erase_if(kept_, [this](const TCandidate& c) {
            if (c.error > limit_)
                return true;
            if (!settled_)
                return false;
            const TBest& last = best_.back();
            if (!c.exact && !(IsSeriesOnly(c.shape) && exactTarget_.whole))
                return last.error == 0;
            const double error = c.exact ? 0.0 : c.error;
            return error > last.error || (error == last.error && c.sum > last.sum);
        });
        compactAt_ = std::max<std::size_t>(1024, 2 * kept_.size());
    }

    const TPartBook& book_;
    double target_;
    TTarget exactTarget_;
    double exactZone_;
    int leftOut_;
    double cap_;
    double limit_;
    double reach_;
    std::array<TBest, CombineAnswersPerCount> best_{};
    int bestCount_ = 0;
    bool settled_ = false;  // the five best are known exactly
    std::vector<TCandidate> kept_;
    std::size_t compactAt_ = 1024;
    std::unordered_set<std::uint64_t> seen_;
};

// The scans of the tables, for each count of parts: every network that could
// matter is offered to the pool.
class TSearch {
public:
    TSearch(const TTable& singles, const TTable* sums, const TTable* parallels, double target,
            TPool& pool)
        : singles_(singles)
        , sums_(sums)
        , parallels_(parallels)
        , target_(target)
        , pool_(pool)
    { }

    void One();
    void Two();
    void Three();
    void Four();

private:
    // The lowest and highest value that can still matter, widened.
    double Low() const { return (target_ - pool_.Reach()) * (1 - Widen); }
    double High() const { return (target_ + pool_.Reach()) * (1 + Widen); }

    template <class ValueOf, class Emit>
    void Scan(const TTable& table, double ideal, ValueOf valueOf, Emit emit);
    template <class TLowOf, class THighOf, class TBody>
    static void ForEachIn(const TTable& table, TLowOf low, THighOf high, TBody body);

    void SumPlusParallel(const TTable& sums, const TTable& parallels);
    void ParallelAcrossSum(const TTable& sums, const TTable& parallels);
    void OneAndOne(const TTable& table, bool outerSeries, TShape shape);

    const TTable& singles_;
    const TTable* sums_;
    const TTable* parallels_;
    double target_;
    TPool& pool_;
};

}  // namespace veskarn::solver
